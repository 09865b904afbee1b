#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace zv {

// One file of the import list: its name in the folder, its check mark and its quarter turns clockwise.
struct CImportFile {
    QString name;
    bool checked = true;
    int rotation = 0;
};

// What the user chose for one import run.
struct CImageImportInput {
    enum EFileOperation { kCopy = 0, kKeepInPlace = 1 };
    enum ENumbering { kFromFileName = 0, kRunningNumber = 1 };

    QString folder;
    std::vector<CImportFile> files;
    // -1: nothing chosen; 0: no medium, the files stay where they are.
    int medium = -1;
    int fileOperation = kCopy;
    int numbering = kFromFileName;
    QString nextNumber;
    QString prefix;
    QString dateText;
    QString timeText;
    QString dateNote;
    QString place;
    QString title;
    QString description;
    int quality = 0;
    bool online = false;
    // Keyword numbers given to every picture, in list order.
    std::vector<qint32> defaultKeywords;
    // The checked keyword-tree nodes.
    std::vector<qint32> treeNodes;
    // Image files of the folder whose names are no valid UTF-8: they cannot be imported, and the run's
    // report says so.
    QStringList unreachableFiles;
};

}  // namespace zv
