#pragma once
#include <QString>
#include <QStringList>
#include <exception>

class QWidget;

namespace zv {

class CAppData;
class COptionAlias;
class CDialogBase;

// What the two alias file dialogs share: the check and storing of the file name, and the final box.
namespace AliasFileDialogs {

inline constexpr int kFileName = 1450;

// True when the edit holds a name, which is then stored in the option and the profile; otherwise message
// 1082 and the focus on the edit.
bool ValidateFileName(CDialogBase& dialog, COptionAlias& option, CAppData& appData);
// Shows the text with the problem lines after it, under the caption "Information".
void Inform(QWidget* parent, int textId, const QStringList& problems = {});
// Shows and logs a failure of the database as the error boundary does, after the text.
void ReportFailure(QWidget* parent, int textId, const std::exception& error);

}  // namespace AliasFileDialogs

}  // namespace zv
