/*
 * Applies a whole search input to a picture by way of CSearchItem. Parse cuts the text into items,
 * Resolve ties them to keywords and aliases, and Match tests them, so the calls belong in that
 * order and a new Parse needs a new Resolve. The items tested in one Match call share one
 * CSearchPictureTexts.
 */
#include "CSearchItemTab.h"

#include <algorithm>
#include <span>

#include "UpperCaseLetters.h"

namespace zv::viewer {

void CSearchItemTab::AddTerm(const QString& text) {
    // Further words are dropped silently, but the whole text still holds them.
    if (m_count >= kMaxTerms) return;
    m_terms[static_cast<std::size_t>(m_count)].SetText(text);
    ++m_count;
}

int CSearchItemTab::Parse(const QString& text) {
    const QString upper = UpperCaseLetters(text.trimmed());
    m_whole.SetText(upper);
    m_count = 0;
    qsizetype start = 0;
    // For "ROT BLAU" the blank is at 3: "ROT" is added, start becomes 4, no further blank is
    // found, and "BLAU" is added after the loop.
    for (qsizetype blank = upper.indexOf(QLatin1Char(' ')); blank >= 0;
         blank = upper.indexOf(QLatin1Char(' '), start)) {
        AddTerm(upper.mid(start, blank - start));
        start = blank + 1;
    }
    AddTerm(upper.mid(start));
    return 0;
}

int CSearchItemTab::Resolve(const CDataStichwortLst* keywords, const CDataAliasLst* aliases,
                            const CDataLnkStichwortAliasLst* links) {
    m_whole.Resolve(keywords, aliases, links);
    for (int index = 0; index < m_count; ++index)
        m_terms[static_cast<std::size_t>(index)].Resolve(keywords, aliases, links);
    return 0;
}

bool CSearchItemTab::Match(const CDataBild& picture, int relation) const {
    const CSearchPictureTexts texts(picture);
    if (m_whole.Match(texts)) return true;
    const auto terms = std::span(m_terms).first(static_cast<std::size_t>(m_count));
    if (relation != 0)
        return std::any_of(terms.begin(), terms.end(),
                           [&texts](const CSearchItem& term) { return term.Match(texts); });
    return std::all_of(terms.begin(), terms.end(),
                       [&texts](const CSearchItem& term) { return term.Match(texts); });
}

}  // namespace zv::viewer
