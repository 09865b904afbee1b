/*
 * Turns a list of picture numbers into (medium, picture) pairs by looking up the medium of each
 * picture in Tbl_Bild. Both ways of building end in the same loop: input nodes are first reduced
 * to plain numbers. The order comes from the pairs' own comparison, which the sorted list uses on
 * insertion.
 */
#include "CDataMediumBildLst.h"

#include "CConnectionRegistry.h"
#include "CNodeBild.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"

namespace zv {

namespace {

// The picture number of an input node; -1 for a node of another kind.
std::int32_t PictureNrOf(const T_ONode* node) {
    if (const auto* picture = dynamic_cast<const CNodeBild*>(node)) return picture->GetNr();
    if (const auto* number = dynamic_cast<const T_OIntNode*>(node)) return number->GetKey();
    return -1;
}

}  // namespace

int CDataMediumBild::Compare(const T_ONode* other, std::int16_t, std::int16_t) const {
    const auto* pair = dynamic_cast<const CDataMediumBild*>(other);
    if (!pair) return kCompareNone;
    // The medium decides first: (2, 9) comes before (3, 1). Sort key and direction are ignored.
    if (m_mediumNr != pair->m_mediumNr) return m_mediumNr < pair->m_mediumNr ? kCompareBefore : kCompareAfter;
    if (m_bildNr != pair->m_bildNr) return m_bildNr < pair->m_bildNr ? kCompareBefore : kCompareAfter;
    return kCompareEqual;
}

CDataMediumBildLst::CDataMediumBildLst(const QString& databasePath) : m_databasePath(databasePath) {}

void CDataMediumBildLst::Build() {
    // Without an input list the earlier content stays, as RemoveAll is not reached.
    if (!m_input) return;
    std::vector<std::int32_t> pictures;
    for (T_ONode* node = m_input->GetHead(); node; node = node->GetNext())
        pictures.push_back(PictureNrOf(node));
    Build(pictures);
}

void CDataMediumBildLst::Build(const std::vector<std::int32_t>& pictures) {
    RemoveAll();
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement seek = db->Prepare(QStringLiteral("SELECT BI_DigiMedium FROM Tbl_Bild WHERE BI_Nr = ?"));
    for (const std::int32_t nr : pictures) {
        seek.Reset();
        seek.BindInt(1, nr);
        // No row means the picture is gone, so no pair is created.
        if (!seek.Step()) continue;
        auto* pair = new CDataMediumBild;
        pair->SetMediumNr(seek.ColumnInt(0));
        pair->SetBildNr(nr);
        Insert(pair, 0);
    }
}

}  // namespace zv
