#pragma once
#include <cstdint>

#include "CDataBild.h"
#include "T_OSrtList.h"

namespace zv {

class CFileZv;
class CDataLnkBildStichwortLst;

// The pictures of the file: read in file order, sorted on request by a key of CDataBild::Compare.
class CDataBildLst : public T_OSrtList {
  public:
    int Read(CFileZv& file, std::int16_t version);
    CDataBild* FindById(std::int32_t nr) const;
    void MarkAll();
    void UnmarkAll();
    // Points every picture at the first link of its last run in links (each picture's links stand
    // together in a file the archive manager wrote); a picture without links keeps a null link.
    void LinkKeywords(const CDataLnkBildStichwortLst* links);
};

}  // namespace zv
