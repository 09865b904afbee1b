/*
 * Uses a list widget as the log and saves its rows as UTF-8 lines ending in CR LF. A null list is
 * ignored when adding or clearing, and saved as an empty text.
 */
#include "CLog.h"

#include <QListWidget>

#include "CWholeFile.h"

namespace zv {

void CLog::AddLine(QListWidget* list, const QString& text) {
    if (list) list->addItem(text);
}

void CLog::Clear(QListWidget* list) {
    if (list) list->clear();
}

int CLog::SaveToFile(const QListWidget* list, const QString& path, QString* reason) {
    QByteArray text;
    for (int i = 0; list && i < list->count(); ++i) text += list->item(i)->text().toUtf8() + "\r\n";
    return CWholeFile::Write(path, text, CWholeFile::Access::Shared, reason) ? 0 : -1;
}

}  // namespace zv
