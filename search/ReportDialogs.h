#pragma once
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QWidget;

namespace zv {

// What the template dialogs share.

// Adds name and data entries in the order of a sorted combo box (letter case ignored), after those there.
void AddSortedComboEntries(QComboBox* combo, std::vector<std::pair<QString, int>> entries);
// A box with the caption "Information", OK and the icon given (MB_ICON...).
void ReportMessage(QWidget* parent, const QString& text, unsigned icon);
// A box with the caption "Frage", Yes and No and the icon given; true on Yes.
bool ReportQuestion(QWidget* parent, const QString& text, unsigned icon);
// The whole number a text holds, blanks around it ignored; nothing for any other text.
std::optional<int> WholeNumber(const QString& text);

}  // namespace zv
