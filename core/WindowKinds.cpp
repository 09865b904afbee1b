/*
 * Holds a constant table with one row per kind of child window and answers questions from it. The
 * getters that take a kind go through KindInfo to one row's fields, while the two reverse lookups
 * scan the rows for an open command or a closed message.
 */
#include "WindowKinds.h"

#include "CStringTable.h"
#include "CommandIds.h"
#include "StringIds.h"
#include "UserMessages.h"

namespace zv {

namespace {

// The reverse lookups return the first matching row, so no open command or closed message may
// stand in two rows. A new row also needs a larger array size.
const std::array<CWindowKindInfo, 8> kKinds = {{
    {WindowKind::Picture, 239, "Bild", 133, 840, 660, Cmd::FilePicture, UM_PICTURE_WINDOW_CLOSED},
    {WindowKind::Object, 236, "Objekt", 146, 320, 290, Cmd::FileObject, UM_OBJECT_WINDOW_CLOSED},
    {WindowKind::Keyword, 235, "Stichwort", 155, 300, 305, Cmd::FileKeyword, UM_KEYWORD_WINDOW_CLOSED},
    {WindowKind::ProSearch, 233, "Profisuche", 177, 490, 245, Cmd::ProSearch, UM_PROSEARCH_WINDOW_CLOSED},
    {WindowKind::Image, 508, "Digitales Bild", 507, 610, 460, Cmd::FileDigitalPicture,
     UM_IMAGE_WINDOW_CLOSED},
    {WindowKind::LightTable, 761, "Leuchtpult", 762, 300, 305, Cmd::FileLightTable, UM_LIGHT_TABLE_CLOSED},
    {WindowKind::QuickSearch, 528, "Schnellsuche", 527, 370, 110, Cmd::QuickSearch,
     UM_QUICKSEARCH_WINDOW_CLOSED},
    {WindowKind::Folder, 565, "Bildordner", 564, 470, 465, Cmd::FilePictureFolder, UM_FOLDER_WINDOW_CLOSED},
}};

}  // namespace

const CWindowKindInfo& KindInfo(WindowKind kind) {
    return kKinds[static_cast<size_t>(kind)];
}

QString KindSection(WindowKind kind) {
    return LoadString(KindInfo(kind).sectionStringId);
}

QString KindTitle(WindowKind kind) {
    // The keyword frame names its window with string 158; the other titles are the templates'.
    if (kind == WindowKind::Keyword) return LoadString(Str::LabelKeyword);
    return QString::fromUtf8(KindInfo(kind).title);
}

QSize KindDefaultSize(WindowKind kind) {
    return QSize(KindInfo(kind).defaultWidth, KindInfo(kind).defaultHeight);
}

std::optional<WindowKind> KindForOpenCommand(int commandId) {
    for (const CWindowKindInfo& info : kKinds)
        if (info.openCommand == commandId) return info.kind;
    return std::nullopt;
}

// Turns the message of a closing window back into its kind: 0x43D matches the last row and gives
// Folder. A message that no row carries gives nullopt.
std::optional<WindowKind> KindForClosedMessage(int message) {
    for (const CWindowKindInfo& info : kKinds)
        if (info.closedMessage == message) return info.kind;
    return std::nullopt;
}

}  // namespace zv
