// The two exceptions that steer the main procedure from any depth. They are control flow, not
// errors, so they do not derive from std::exception and no error handler swallows them.
#pragma once

namespace zan {

// Restart the main procedure at `ResetToStart` (F12, game over, return to title).
class EVeloraDrawReset {};

// End the program silently (window closed, or the requested number of frames has run).
class EVeloraDrawAbort {};

}  // namespace zan
