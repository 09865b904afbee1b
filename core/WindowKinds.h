#pragma once
#include "CommandIds.h"

namespace zv {

// A kind of child window, open at most once, named by the command that opens it (command ids are unique
// in the program, so two libraries cannot claim the same kind). A library's own kind is
// WindowKind{Cmd::TheOpeningCommand}; the names below are the kinds that other libraries address.
enum class WindowKind : int {
    Picture = Cmd::FilePicture,
    Object = Cmd::FileObject,
    Keyword = Cmd::FileKeyword,
    ProSearch = Cmd::ProSearch,
    Image = Cmd::FileDigitalPicture,
    LightTable = Cmd::FileLightTable,
    QuickSearch = Cmd::QuickSearch,
    Folder = Cmd::FilePictureFolder,
};

// The command that opens windows of kind.
constexpr int OpeningCommand(WindowKind kind) {
    return static_cast<int>(kind);
}

}  // namespace zv
