/*
 * Decides whether a picture matches one search word. SetText stores and folds the word and drops
 * what an earlier word stood for, so Resolve has to follow it and Match comes last. Resolve looks
 * the word up as a keyword and, only if that fails, as an alias, and folds the names it finds
 * once. Match then works on numbers and folded texts alone; it tries the keyword links first,
 * since comparing texts makes CSearchPictureTexts fold them on demand.
 */
#include "CSearchItem.h"

#include "CDataBild.h"
#include "CDataLnkBildStichwort.h"
#include "CDataStichwort.h"
#include "CaseFolding.h"

namespace zv::viewer {

namespace {

bool HasKeyword(const CDataBild& picture, int keywordNr) {
    return CDataLnkBildStichwortLst::HasLink(picture.GetNr(), keywordNr, picture.GetFirstLink()) == 1;
}

// True when a filled slot's text is in one of the picture's texts. A slot without text stands for
// nothing: it must not make every picture match.
bool SlotTextFound(const std::vector<QString>& foldedSlots, const CSearchPictureTexts& picture) {
    for (const QString& text : foldedSlots) {
        if (!text.isEmpty() && picture.Contains(text)) return true;
    }
    return false;
}

std::vector<QString> FoldedSlotTexts(const CSearchKeywordAliasTab& tab) {
    std::vector<QString> texts;
    texts.reserve(static_cast<std::size_t>(tab.GetCount()));
    // Nothing is filtered out here, so an empty entry can reach SlotTextFound, which skips it.
    for (int slot = 0; slot < tab.GetCount(); ++slot) texts.push_back(FoldForSearch(tab.GetSlotText(slot)));
    return texts;
}

// The record named text: spelt so (names are upper-case after reading), else the first whose name folds
// to the same text.
template <typename Record, typename List>
const Record* FindNamed(const List& list, const QString& text, const QString& folded) {
    if (const Record* record = list.FindByName(text)) return record;
    // Walks in list order, so among names that fold alike the one nearest the head wins. The cast
    // relies on Record being the element type of List; nothing here checks that.
    for (const T_ONode* node = list.GetHead(); node; node = node->GetNext()) {
        const auto* record = static_cast<const Record*>(node);
        // No character folds to more than kMaxFoldUnits units: shorter names cannot match.
        if (record->GetName().size() * kMaxFoldUnits >= folded.size() &&
            FoldForSearch(record->GetName()) == folded)
            return record;
    }
    return nullptr;
}

}  // namespace

const QString& CSearchPictureTexts::Text(int index) const {
    const auto i = static_cast<std::size_t>(index);
    // m_done marks a text as folded, not a filled m_folded, so an empty title is not folded again
    // on each request. This const method writes to mutable members, so threads must not share one
    // object without a lock.
    if (!m_done[i]) {
        switch (index) {
            case 0:
                m_folded[i] = FoldForSearch(m_picture.GetDescription());
                break;
            case 1:
                m_folded[i] = FoldForSearch(m_picture.GetTitle());
                break;
            case 2:
                m_folded[i] = FoldForSearch(m_picture.GetPlace());
                break;
            case 3:
                m_folded[i] = FoldForSearch(m_picture.GetDatum());
                break;
            default:
                // Only index 4 gets here: Contains stays below kTexts.
                m_folded[i] = FoldForSearch(m_picture.GetNummer());
                break;
        }
        m_done[i] = true;
    }
    return m_folded[i];
}

bool CSearchPictureTexts::Contains(const QString& foldedText) const {
    // Through this an empty search word matches every picture in CSearchItem::Match.
    if (foldedText.isEmpty()) return true;
    for (int index = 0; index < kTexts; ++index)
        if (Text(index).contains(foldedText)) return true;
    return false;
}

void CSearchItem::SetText(const QString& text) {
    m_text = text;
    m_folded = FoldForSearch(text);
    // Resolve appends slots and does not empty the tables, so the results of the previous word
    // have to go here.
    m_keywordTab.Clear();
    m_aliasTab.Clear();
    m_foldedAliasSlots.clear();
    m_foldedKeywordSlots.clear();
}

int CSearchItem::Resolve(const CDataStichwortLst* keywords, const CDataAliasLst* aliases,
                         const CDataLnkStichwortAliasLst* links) {
    if (!keywords || !aliases || !links) return 0;
    if (const CDataStichwort* keyword = FindNamed<CDataStichwort>(*keywords, m_text, m_folded)) {
        m_keywordTab.SetNr(keyword->GetNr());
        for (const CDataLnkStichwortAlias* link = links->FindFirstOfStichwort(keyword->GetNr()); link;
             link = CDataLnkStichwortAliasLst::FindNextOfStichwort(keyword->GetNr(), link)) {
            if (m_keywordTab.GetCount() >= CSearchKeywordAliasTab::kSlots) break;
            // A link whose alias is not in the list is passed over and takes no slot.
            if (const CDataAlias* alias = aliases->FindById(link->GetAliasNr()))
                m_keywordTab.Add(alias->GetNr(), alias->GetName());
        }
        m_foldedKeywordSlots = FoldedSlotTexts(m_keywordTab);
        // A word that names both a keyword and an alias is treated as the keyword only; the alias
        // table then stays empty.
        return 0;
    }
    const CDataAlias* alias = FindNamed<CDataAlias>(*aliases, m_text, m_folded);
    if (!alias) return 0;
    m_aliasTab.SetNr(alias->GetNr());
    // Only the first run of the alias's links counts: the export writes them together.
    for (const CDataLnkStichwortAlias* link = links->FindFirstOfAlias(alias->GetNr());
         link && link->GetAliasNr() == alias->GetNr(); link = link->Next()) {
        if (m_aliasTab.GetCount() >= CSearchKeywordAliasTab::kSlots) break;
        if (const CDataStichwort* keyword = keywords->FindById(link->GetStichwortNr()))
            m_aliasTab.Add(keyword->GetNr(), keyword->GetName());
    }
    m_foldedAliasSlots = FoldedSlotTexts(m_aliasTab);
    return 0;
}

bool CSearchItem::Match(const CSearchPictureTexts& picture) const {
    const CDataBild& record = picture.Picture();
    if (m_keywordTab.GetNr() >= 0 && HasKeyword(record, m_keywordTab.GetNr())) return true;
    // The slots of the alias table hold keyword numbers, which can be compared with the picture's
    // links. The table's own number is an alias's and must not be used for that.
    for (int slot = 0; slot < m_aliasTab.GetCount(); ++slot)
        if (HasKeyword(record, m_aliasTab.GetSlotNr(slot))) return true;
    if (picture.Contains(m_folded)) return true;
    return SlotTextFound(m_foldedAliasSlots, picture) || SlotTextFound(m_foldedKeywordSlots, picture);
}

}  // namespace zv::viewer
