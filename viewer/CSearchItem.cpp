#include "CSearchItem.h"

#include "CDataBild.h"
#include "CDataLnkBildStichwort.h"
#include "CDataStichwort.h"
#include "UpperCaseLetters.h"

namespace zv::viewer {

namespace {

bool HasKeyword(const CDataBild& picture, int keywordNr) {
    return CDataLnkBildStichwortLst::HasLink(picture.GetNr(), keywordNr, picture.GetFirstLink()) == 1;
}

// True when a filled slot's text is in one of the picture's texts. A slot without text stands for
// nothing: it must not make every picture match.
bool SlotTextFound(const CSearchKeywordAliasTab& tab, const CSearchPictureTexts& picture) {
    for (int slot = 0; slot < tab.GetCount(); ++slot) {
        const QString text = tab.GetSlotText(slot);
        if (!text.isEmpty() && picture.Contains(text)) return true;
    }
    return false;
}

}  // namespace

const QString& CSearchPictureTexts::Text(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (!m_done[i]) {
        switch (index) {
            case 0:
                m_upper[i] = UpperCaseLetters(m_picture.GetDescription());
                break;
            case 1:
                m_upper[i] = UpperCaseLetters(m_picture.GetTitle());
                break;
            case 2:
                m_upper[i] = UpperCaseLetters(m_picture.GetPlace());
                break;
            case 3:
                m_upper[i] = UpperCaseLetters(m_picture.GetDatum());
                break;
            default:
                m_upper[i] = UpperCaseLetters(m_picture.GetNummer());
                break;
        }
        m_done[i] = true;
    }
    return m_upper[i];
}

bool CSearchPictureTexts::Contains(const QString& upperText) const {
    if (upperText.isEmpty()) return true;
    for (int index = 0; index < kTexts; ++index)
        if (Text(index).contains(upperText)) return true;
    return false;
}

void CSearchItem::SetText(const QString& text) {
    m_text = text;
    m_keywordTab.Clear();
    m_aliasTab.Clear();
}

int CSearchItem::Resolve(const CDataStichwortLst* keywords, const CDataAliasLst* aliases,
                         const CDataLnkStichwortAliasLst* links) {
    if (!keywords || !aliases || !links) return 0;
    if (const CDataStichwort* keyword = keywords->FindByName(m_text)) {
        m_keywordTab.SetNr(keyword->GetNr());
        for (const CDataLnkStichwortAlias* link = links->FindFirstOfStichwort(keyword->GetNr()); link;
             link = CDataLnkStichwortAliasLst::FindNextOfStichwort(keyword->GetNr(), link)) {
            if (m_keywordTab.GetCount() >= CSearchKeywordAliasTab::kSlots) break;
            if (const CDataAlias* alias = aliases->FindById(link->GetAliasNr()))
                m_keywordTab.Add(alias->GetNr(), alias->GetName());
        }
        return 0;
    }
    const CDataAlias* alias = aliases->FindByName(m_text);
    if (!alias) return 0;
    m_aliasTab.SetNr(alias->GetNr());
    // Only the first run of the alias's links counts: the export writes them together.
    for (const CDataLnkStichwortAlias* link = links->FindFirstOfAlias(alias->GetNr());
         link && link->GetAliasNr() == alias->GetNr(); link = link->Next()) {
        if (m_aliasTab.GetCount() >= CSearchKeywordAliasTab::kSlots) break;
        if (const CDataStichwort* keyword = keywords->FindById(link->GetStichwortNr()))
            m_aliasTab.Add(keyword->GetNr(), keyword->GetName());
    }
    return 0;
}

bool CSearchItem::Match(const CSearchPictureTexts& picture) const {
    const CDataBild& record = picture.Picture();
    if (m_keywordTab.GetNr() >= 0 && HasKeyword(record, m_keywordTab.GetNr())) return true;
    for (int slot = 0; slot < m_aliasTab.GetCount(); ++slot)
        if (HasKeyword(record, m_aliasTab.GetSlotNr(slot))) return true;
    if (picture.Contains(m_text)) return true;
    return SlotTextFound(m_aliasTab, picture) || SlotTextFound(m_keywordTab, picture);
}

}  // namespace zv::viewer
