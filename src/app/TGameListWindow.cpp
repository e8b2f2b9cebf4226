// The game list window.
#include "app/TGameListWindow.h"

#include <iostream>
#include <sstream>

#include "app/GameCodePage.h"
#include "audio/Melvox.h"
#include "context/TGameContext.h"
#include "core/TMultiInput.h"
#include "core/VeloraExceptions.h"
#include "game/TGame.h"
#include "graphics/TVeloraBoard.h"
#include "platform/IPlatform.h"
#include "platform/audio/TNullAudioOutput.h"
#include "platform/font/TGlyphSource.h"
#include "platform/font/TTextConverter.h"
#include "ui/TCodePage.h"
#include "ui/window/TLcfCommandWindow.h"
#include "ui/window/TLcfHelpWindow.h"

namespace zan {

namespace {

// Builds a window that lists games by title and runs a frame loop of its own until one is chosen.
// The constructor sets up a whole TGame for the first game, silent, and PageOf picks the code page
// each title is read in: the caller's if given, else the one found for the game, else the default.
// Choose then polls input, moves the cursor and draws. games_, names_ and the window's commands
// run in parallel, so the window's index addresses all three.
int PageOf(const TGameListEntry& game, std::optional<int> codePage) {
    std::ostringstream unsaid;  // each game's decision is no news in a list
    return codePage.value_or(GameCodePage(game.gameFolder, unsaid).value_or(TCodePage::kDefault));
}

}  // namespace

TGameListWindow::TGameListWindow(IPlatform& platform, std::vector<TGameListEntry> games,
                                 const TUserSettings& settings,
                                 const std::string& runtimePackageFolder,
                                 std::optional<int> codePage)
    : games_(std::move(games)), draw_(platform) {
    draw_.schedule().SetFrameRate(60);
    draw_.schedule().SetMaxLag(20);
    draw_.SetScreenZoom(true);
    draw_.SetScreenMode(smWindow);
    platform.SetCaption("zanplay");

    // The list is drawn as the first game draws its windows: its system graphic, its code page.
    const int page = games_.empty() ? TCodePage::kDefault : PageOf(games_.front(), codePage);
    TGameServicesOptions options;
    options.gameFolder = games_.empty() ? std::string() : games_.front().gameFolder;
    options.runtimePackageFolder = runtimePackageFolder;
    options.codePage = page;
    // Nothing is heard: the list plays no sound.
    options.audio.output = std::make_unique<TNullAudioOutput>(48000);
    TFontConfig fonts;
    fonts.halfWidthFile = settings.halfWidthFont;
    fonts.gothicFile = settings.gothicFont;
    fonts.minchoFile = settings.minchoFont;
    options.glyphs = MakeFreeTypeGlyphSource(fonts);
    // Takes options by move, so they must be complete here. Both windows are built on this
    // object's context; game_ is declared before them in the class, so they are destroyed first.
    game_ = std::make_unique<TGame>(draw_, std::move(options));
    TGameContext& context = game_->context();
    MelvoxCreate(context.audio());
    MelvoxInitWave(context.audio());
    // A first game that cannot be read still leaves a list, in windows without its picture.
    if (!games_.empty()) {
        try {
            game_->LoadGameData();
        } catch (const std::exception& e) {
            std::cerr << "zanplay: " << games_.front().name << ": " << e.what()
                      << "; the list is drawn without its pictures\n";
        }
    }

    std::vector<TLcfCommandWindow::TCommand> commands;
    // File names on this system are UTF-8.
    const TTextConverter fromUtf8("UTF-8", "CP" + std::to_string(page));
    // Adds exactly one name and one command per game, skipping none, to keep the indices equal. If
    // a conversion yields nothing, the unconverted file name stands in, even for a title.
    for (const TGameListEntry& game : games_) {
        names_.push_back(fromUtf8.Convert(game.name).value_or(game.name));
        // Each title from its own code page into the list's.
        const TTextConverter convert("CP" + std::to_string(PageOf(game, codePage)),
                                     "CP" + std::to_string(page));
        commands.push_back({convert.Convert(game.title).value_or(game.name), true});
    }
    help_ = std::make_unique<TLcfHelpWindow>(context);
    help_->SetupAndRefresh(0, 0, false, 32, 320);
    window_ = std::make_unique<TLcfCommandWindow>(context);
    // Starts at 32, where the help line ends; 32 + 208 fills a height of 240.
    window_->SetupCommands(0, 32, false, 208, 320, std::move(commands));
    window_->SetCursorVisible(true);
    window_->SetCursorActive(true);
}

// Stops the input and releases the audio set up in the constructor while the context still exists,
// before the members go.
TGameListWindow::~TGameListWindow() {
    if (game_) {
        game_->context().input().Stop();
        MelvoxRelease(game_->context().audio());
    }
}

std::optional<TGameListEntry> TGameListWindow::Choose() {
    TGameContext& context = game_->context();
    TMultiInput& input = context.input();
    draw_.Open();
    input.Start();
    try {
        for (;;) {
            input.Poll();
            window_->Update();
            // An empty list has no entry at the index, and at() would throw.
            if (!names_.empty())
                help_->SetText(names_.at(static_cast<std::size_t>(window_->index)));
            help_->Update();
            // Tested before cancel, so a frame with both keys pressed chooses the game. With no
            // games the key does nothing, and only cancel or closing the window ends the loop.
            if ((input.pressedButtons & btDecision) && !games_.empty()) {
                return games_.at(static_cast<std::size_t>(window_->index));
            }
            if (input.pressedButtons & btCancel) return std::nullopt;
            // A skipped picture leaves out only the drawing; input, cursor and the frame wait go
            // on.
            if (draw_.ShouldDraw()) {
                context.board().Clear(0);
                help_->Draw();
                window_->Draw();
                draw_.Present();
            }
            draw_.WaitFrame();
        }
    } catch (const EVeloraDrawAbort&) {
        // An abort raised inside the loop counts as no choice; one raised by Open or Start, before
        // the try, goes to the caller.
        return std::nullopt;
    }
}

}  // namespace zan
