#include "CLog.h"

#include <QListWidget>
#include <QSaveFile>

namespace zv {

void CLog::AddLine(QListWidget* list, const QString& text) {
    if (list) list->addItem(text);
}

void CLog::Clear(QListWidget* list) {
    if (list) list->clear();
}

int CLog::SaveToFile(const QListWidget* list, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return -1;
    if (list) {
        for (int i = 0; i < list->count(); ++i) {
            file.write(list->item(i)->text().toUtf8());
            file.write("\r\n");
        }
    }
    return file.commit() ? 0 : -1;
}

}  // namespace zv
