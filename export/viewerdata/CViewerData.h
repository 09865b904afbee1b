#pragma once
#include <QIODevice>
#include <QString>

#include "CDataBildLst.h"
#include "CDataContent.h"
#include "CDataLnkBildStichwort.h"
#include "CDataMedium.h"
#include "CDataMisc.h"
#include "CDataStichwort.h"
#include "ViewerDataFormat.h"

namespace zv {

class CFileZv;

// Everything a viewer data file holds, read by the one reading function below.
struct CViewerData {
    CDataMisc misc;
    CDataBildLst pictures;
    CDataInfoText infoText;
    CDataStichwortLst keywords;
    CDataLnkBildStichwortLst pictureKeywordLinks;
    CDataAliasLst aliases;
    CDataLnkStichwortAliasLst keywordAliasLinks;
    CDataContentLst topicTree;
    CDataMediumLst media;

    void Clear();
};

// Reads the header and the nine sections into data, which is emptied first. Answers kZvOk, or
// kZvCannotOpen, kZvWrongKind, kZvWrongVersion or kZvFormatError; on a format error data keeps the whole
// records read before it, and no half record. The records may hold memoryLimit bytes; a file whose
// records need more is a format error at the record that passes it. The pictures are linked to their
// keywords only after a complete read.
int ReadViewerData(const QString& path, CViewerData& data);
// The same on an open device from its current position (the fuzz target, tests).
int ReadViewerData(QIODevice& device, CViewerData& data,
                   std::int64_t memoryLimit = kMaxViewerDataMemoryBytes);

}  // namespace zv
