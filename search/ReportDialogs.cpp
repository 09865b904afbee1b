/*
 * Small helpers for dialogs: filling a combo box in sorted order, showing message boxes with fixed
 * captions, and reading a typed whole number.
 */
#include "ReportDialogs.h"

#include <QComboBox>
#include <algorithm>

#include "CCtrlItem.h"
#include "CServices.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

void AddSortedComboEntries(QComboBox* combo, std::vector<std::pair<QString, int>> entries) {
    // Names that differ only in letter case compare as equal and keep the order they were passed
    // in.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [name, data] : entries) combo->addItem(name, data);
    // addItem stores the number under Qt::UserRole; the build stops if CCtrlItem names another
    // role.
    static_assert(CCtrlItem::kDataRole == Qt::UserRole);
}

void ReportMessage(QWidget* parent, const QString& text, unsigned icon) {
    ZvMessageBox(parent, text, LoadString(Str::CaptionInformation), MB_OK | icon);
}

bool ReportQuestion(QWidget* parent, const QString& text, unsigned icon) {
    return ZvMessageBox(parent, text, LoadString(Str::CaptionQuestion), MB_YESNO | icon) == IDYES;
}

std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    // " 12 " gives 12, while an empty text, "12a" and a number too large for int give no value.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace zv
