#pragma once
#include <QSize>
#include <QString>
#include <array>
#include <optional>

namespace zv {

// The eight kinds of child window; each is open at most once.
enum class WindowKind { Picture, Object, Keyword, ProSearch, Image, LightTable, QuickSearch, Folder };

inline constexpr std::array<WindowKind, 8> kAllWindowKinds = {
    WindowKind::Picture, WindowKind::Object,     WindowKind::Keyword,     WindowKind::ProSearch,
    WindowKind::Image,   WindowKind::LightTable, WindowKind::QuickSearch, WindowKind::Folder};

// What belongs to a kind: its template id and title, its profile section, default size, the command that
// opens it and the message it sends when it closes.
struct CWindowKindInfo {
    WindowKind kind;
    int templateId;
    const char* title;
    int sectionStringId;
    int defaultWidth;
    int defaultHeight;
    int openCommand;
    int closedMessage;
};

const CWindowKindInfo& KindInfo(WindowKind kind);
// The profile section of the kind ("WindowPicture2" for the picture window).
QString KindSection(WindowKind kind);
QString KindTitle(WindowKind kind);
QSize KindDefaultSize(WindowKind kind);
// The help topic of the window (F1 and the tool bar's help in it); 0, the start page, when it has none.
int KindHelpTopic(WindowKind kind);
std::optional<WindowKind> KindForOpenCommand(int commandId);
std::optional<WindowKind> KindForClosedMessage(int message);

}  // namespace zv
