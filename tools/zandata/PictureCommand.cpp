// The picture command of the data tool: read with the player's readers, write as PNG.
#include "PictureCommand.h"

#include <exception>
#include <iostream>

#include "graphics/VeloraPicture.h"
#include "graphics/VeloraWriters.h"

namespace zan {

int RunPictureCommand(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::cerr << "usage: zandata picture IN OUT.png\n";
        return 2;
    }
    try {
        // Paletted pictures keep their indices and all 256 palette entries.
        WritePng(ReadPictureFile(args[0]), args[1]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace zan
