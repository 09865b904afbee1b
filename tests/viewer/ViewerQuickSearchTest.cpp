/*
 * Tests the quick search from the typed text to the marks on the pictures. CSearchItemTab turns
 * the text to upper case, splits it into terms and looks up the whole text and the terms as
 * keyword or alias names; COpSearchBase then marks the pictures that match by their texts or by
 * their keyword links. The marks in the loaded data are the only result, and they are input too
 * when a search is confined to the last result. The fixture therefore sets them before each search
 * and reads them back after it.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <memory>
#include <set>

#include "COpSearchBase.h"
#include "CSearchItemTab.h"
#include "CSearchKeywordAliasTab.h"
#include "CSettingsStore.h"
#include "CZvData.h"
#include "ILoadProgress.h"
#include "ViewerExport.h"

namespace zv::viewer {
namespace {

using fixture::ViewerExport;
using Marks = std::set<int>;

// Values for SetRelation: with kAnd a picture has to match every term, with kOr one term is
// enough. A picture linked to a keyword named by the whole text is found under either.
constexpr int kAnd = 0;
constexpr int kOr = 1;

// Seven pictures, the keywords BERG, WALD, FLUß and SEE BERG, the aliases FORST (for WALD and SEE BERG,
// plus a stray link to BERG outside its first run), GIPFEL (for BERG), STRÖMUNG (for FLUß), and 35 aliases
// HAIN01 to HAIN35 of WALD (after FORST, so HAIN29 takes its last slot); FLUß also has an alias without a
// name.
ViewerExport SearchExport() {
    ViewerExport data;
    // Each text is placed to be found by few queries: Hain29 and Hain30, for example, lie on
    // either side of the limit for aliases.
    data.pictures = {ViewerExport::Pic(1, "A-1", "a.jpg", "Zell"),
                     ViewerExport::Pic(2, "A-2", "b.jpg", "", "Hütte"),
                     ViewerExport::Pic(3, "A-3", "c.jpg", "Am See", "Gipfelkreuz"),
                     ViewerExport::Pic(4, "A-4", "d.jpg"),
                     ViewerExport::Pic(5, "A-5", "e.jpg"),
                     ViewerExport::Pic(6, "A-6", "f.jpg", "Flussufer", "Hain29"),
                     ViewerExport::Pic(7, "A-7", "g.jpg", "", "Hain30")};
    data.pictures[0].description = QStringLiteral("Blick vom Berg");
    data.pictures[3].description = QStringLiteral("Straße");
    data.pictures[4].dateNote = QStringLiteral("Sommer");
    data.keywords = {{2, "Berg"}, {4, "Wald"}, {7, "Fluß"}, {9, "See Berg"}};
    // Pairs of picture and keyword: picture 2 has BERG, 4 has SEE BERG, and 5 has WALD and FLUß.
    // The other pictures can be found by their texts alone.
    data.links = {{2, 2}, {4, 9}, {5, 4}, {5, 7}};
    data.aliases = {{1, "Forst"}, {2, "Gipfel"}, {3, "Strömung"}, {4, ""}};
    // Pairs of keyword and alias. The two links of alias 1 stand together and form its first run,
    // which leads to keywords 4 and 9.
    data.aliasLinks = {{4, 1}, {9, 1}, {2, 2}, {7, 3}, {7, 4}};
    // WALD gets 1 + 35 = 36 aliases. With 30 slots, FORST takes slot 0 and HAIN01 to HAIN29 take
    // slots 1 to 29, which leaves HAIN30 and later out.
    for (int i = 1; i <= 35; ++i) {
        data.aliases.emplace_back(100 + i, QStringLiteral("Hain%1").arg(i, 2, 10, QLatin1Char('0')));
        data.aliasLinks.emplace_back(4, 100 + i);
    }
    data.aliasLinks.emplace_back(2, 1);  // FORST also for BERG, apart from its first run
    return data;
}

class ViewerQuickSearch : public ::testing::Test {
  protected:
    void Load(const ViewerExport& data) {
        QByteArray bytes = data.Bytes();
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        // New data for each call, so a test can load several exports in turn without marks or
        // options of the previous one.
        m_data = std::make_unique<CZvData>();
        ASSERT_EQ(m_data->Load(buffer, nullptr, m_store), 0);
    }
    // Marks the given pictures only, then searches as after the dialog's OK.
    Marks Search(const QString& text, int relation, int useResult, const Marks& before = {}) {
        // The node type knows nothing of pictures; the casts here and in Marked hold because this
        // list consists of CDataBild nodes.
        CDataBildLst& pictures = m_data->GetPictures();
        for (T_ONode* node = pictures.GetHead(); node; node = node->GetNext()) {
            auto* picture = static_cast<CDataBild*>(node);
            // Pictures not named in before are cleared as well, so the result of an earlier search
            // cannot leak into this one.
            picture->SetMark(before.contains(picture->GetNr()) ? 1 : 0);
        }
        // The search takes its text, relation and scope from the options of the data and not as
        // arguments, so all three are set before each run.
        m_data->GetOptions().SetSearchText(text);
        m_data->GetOptions().SetRelation(relation);
        m_data->GetOptions().SetUseResult(useResult);
        COpSearchBase search;
        search.SetData(*m_data);
        EXPECT_EQ(search.Execute(nullptr), 0);
        return Marked();
    }
    Marks Marked() const {
        Marks marked;
        for (const T_ONode* node = m_data->GetPictures().GetHead(); node; node = node->GetNext()) {
            const auto* picture = static_cast<const CDataBild*>(node);
            if (picture->GetMark() != 0) marked.insert(picture->GetNr());
        }
        return marked;
    }

    CSettingsStore m_store{QStringLiteral("ZvView")};
    std::unique_ptr<CZvData> m_data;
};

// Short words found in no text, so that 25 of them fit the 100 characters of a search text.
QString Words(int from, int to) {
    QStringList words;
    for (int i = from; i <= to; ++i) words << QStringLiteral("q%1").arg(i);
    return words.join(QLatin1Char(' '));
}

// Each row gives a query, the marks before it and the exact marks after it, so a picture too many
// fails like a missing one. For "see berg" with UND, picture 4 is found by the keyword SEE BERG,
// and picture 3 because its place holds SEE and its title holds GIPFEL, an alias of BERG.
TEST_F(ViewerQuickSearch, QueriesMarkThePictures) {
    Load(SearchExport());
    const Marks all = {1, 2, 3, 4, 5, 6, 7};
    // Picture 1 has the word in its description, 2 has the keyword, and 3 has the alias GIPFEL in
    // its title. Also used as the last result in the rows that search within one.
    const Marks berg = {1, 2, 3};
    const struct {
        const char* what;
        QString text;
        int relation;
        int useResult;
        Marks before;
        Marks expected;
    } cases[] = {
        // Text in a description, the keyword's link, an alias name of the keyword in a title; not the
        // alias FORST that only a stray link gives BERG.
        {"berg", "berg", kAnd, 0, {}, berg},
        {"upper case", "BERG", kOr, 0, {}, berg},
        {"SEE BERG as one keyword, or both words", "see berg", kAnd, 0, {}, {3, 4}},
        {"either word", "see berg", kOr, 0, {}, {1, 2, 3, 4}},
        {"blanks around the text", "  see berg ", kAnd, 0, {}, {3, 4}},
        {"empty text with UND", "", kAnd, 0, {}, all},
        {"empty text with ODER", "", kOr, 0, {}, all},
        {"blanks only", "   ", kAnd, 0, {}, all},
        {"two blanks with ODER: the empty term matches all", "see  berg", kOr, 0, {}, all},
        {"two blanks with UND: the two words, no longer the keyword", "see  berg", kAnd, 0, {}, {3}},
        {"alias for keywords 4 and 9, first run only", "forst", kAnd, 0, {}, {4, 5}},
        {"alias GIPFEL: the keyword BERG, its name in the texts, its own name in a title",
         "gipfel",
         kAnd,
         0,
         {},
         berg},
        {"a keyword's first 30 aliases are looked for in the texts", "wald", kAnd, 0, {}, {5, 6}},
        {"within the last result", "hütte", kAnd, 1, berg, {2}},
        {"within the last result: unmarked pictures stay out", "forst", kOr, 1, berg, {}},
        {"within an empty result", "", kAnd, 1, {}, {}},
        {"without UseResult the old marks go", "forst", kAnd, 0, berg, {4, 5}},
        {"umlaut in a title", "hütte", kAnd, 0, {}, {2}},
        {"umlaut typed in upper case", "HÜTTE", kAnd, 0, {}, {2}},
        // "ß" and "ss" fold alike, as in the archive manager's search.
        {"ß finds ß", "straße", kAnd, 0, {}, {4}},
        {"SS finds ß", "STRASSE", kAnd, 0, {}, {4}},
        {"ẞ finds ß", "STRAẞE", kAnd, 0, {}, {4}},
        {"keyword with ß, and the same letters in a text; its alias without a name finds nothing",
         "fluß",
         kAnd,
         0,
         {},
         {5, 6}},
        {"ss names the keyword FLUß", "fluss", kAnd, 0, {}, {5, 6}},
        {"a longer word finds the text, not the keyword", "flussufer", kAnd, 0, {}, {6}},
        // Its keyword FLUß, linked to picture 5, is found in picture 6's "Flussufer".
        {"alias with umlaut", "strömung", kAnd, 0, {}, {5, 6}},
        {"date note", "somm", kAnd, 0, {}, {5}},
        {"number text", "a-6", kAnd, 0, {}, {6}},
        {"a word in no text", "xyz", kOr, 0, {}, {}},
        {"20 words: the 20th counts", Words(1, 19) + QStringLiteral(" hütte"), kOr, 0, {}, {2}},
        {"25 words: the 21st is no term",
         Words(1, 20) + QStringLiteral(" hütte ") + Words(22, 25),
         kOr,
         0,
         {},
         {}},
        {"21 words with UND: the 21st is not tested",
         QStringLiteral("a- ").repeated(20) + "xyz",
         kAnd,
         0,
         {},
         all},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Search(c.text, c.relation, c.useResult, c.before), c.expected) << c.what;
}

// The word stands inside a longer text and in mixed case, so each field is tested for a match in
// the middle and for case folding. The file name is the counter-check: it is not searched.
TEST_F(ViewerQuickSearch, EachOfTheFiveTextsIsSearched) {
    const struct {
        const char* field;
        void (*set)(ViewerExport::Picture&);
        bool found;
    } fields[] = {
        {"description", [](ViewerExport::Picture& p) { p.description = QStringLiteral("am bERg"); }, true},
        {"title", [](ViewerExport::Picture& p) { p.title = QStringLiteral("am bERg"); }, true},
        {"place", [](ViewerExport::Picture& p) { p.place = QStringLiteral("am bERg"); }, true},
        {"date note", [](ViewerExport::Picture& p) { p.dateNote = QStringLiteral("am bERg"); }, true},
        {"number", [](ViewerExport::Picture& p) { p.number = QStringLiteral("am bERg"); }, true},
        {"file name", [](ViewerExport::Picture& p) { p.file = QStringLiteral("am bERg.jpg"); }, false},
    };
    for (const auto& f : fields) {
        ViewerExport data;
        data.pictures = {ViewerExport::Pic(1, "1", "a.jpg"), ViewerExport::Pic(2, "2", "b.jpg")};
        // Only picture 2 gets the word. Picture 1 stays without it, so a search that marked
        // everything would fail.
        f.set(data.pictures[1]);
        Load(data);
        EXPECT_EQ(Search(QStringLiteral("berg"), kAnd, 0), f.found ? Marks{2} : Marks{}) << f.field;
    }
}

// Blanks at the ends are dropped, but each one inside splits, so two in a row give an empty term
// between them. A tab is dropped at the ends too, yet does not split. An empty text gives one
// empty term and not none, which is why it matches all pictures.
TEST_F(ViewerQuickSearch, ParseSplitsAtSingleBlanks) {
    const struct {
        QString text;
        QString whole;
        QStringList terms;
    } cases[] = {
        {"see berg", "SEE BERG", {"SEE", "BERG"}},
        {"  see berg\t", "SEE BERG", {"SEE", "BERG"}},
        {"", "", {""}},
        {"   ", "", {""}},
        {"see  berg", "SEE  BERG", {"SEE", "", "BERG"}},
        {"a\tb", "A\tB", {"A\tB"}},
        {"straße über ÿ", "STRAßE ÜBER Ÿ", {"STRAßE", "ÜBER", "Ÿ"}},
    };
    for (const auto& c : cases) {
        CSearchItemTab items;
        EXPECT_EQ(items.Parse(c.text), 0);
        // The whole text keeps its inner blanks and is in upper case like the terms; ß stays as it
        // is and is not turned into SS here.
        EXPECT_EQ(items.GetWhole().GetText(), c.whole) << c.text.toStdString();
        QStringList terms;
        for (int i = 0; i < items.GetCount(); ++i) terms << items.GetTerm(i).GetText();
        EXPECT_EQ(terms, c.terms) << c.text.toStdString();
    }
    CSearchItemTab many;
    many.Parse(Words(1, 25));
    // Terms after the 20th are dropped, but the whole text keeps all 25 words, as the check of its
    // end shows.
    ASSERT_EQ(many.GetCount(), CSearchItemTab::kMaxTerms);
    EXPECT_EQ(many.GetTerm(0).GetText(), QStringLiteral("Q1"));
    EXPECT_EQ(many.GetTerm(19).GetText(), QStringLiteral("Q20"));
    EXPECT_TRUE(many.GetWhole().GetText().endsWith(QStringLiteral("Q24 Q25")));
    // A new text replaces what the previous one resolved.
    many.Parse(QStringLiteral("x"));
    EXPECT_EQ(many.GetCount(), 1);
}

// Looks at the tables behind the search. For a keyword they hold the numbers and names of its
// aliases, for an alias those of its keywords; number -1 means that the word is no such name.
TEST_F(ViewerQuickSearch, ResolveFillsTheKeywordAndAliasTables) {
    Load(SearchExport());
    const CViewerData& data = m_data->GetData();
    const auto resolved = [&data](const QString& word) {
        CSearchItemTab items;
        items.Parse(word);
        EXPECT_EQ(items.Resolve(&data.keywords, &data.aliases, &data.keywordAliasLinks), 0);
        // Returned as a copy, because the table it comes from ends with the lambda.
        return items.GetWhole();
    };
    const CSearchItem berg = resolved(QStringLiteral("berg"));
    EXPECT_EQ(berg.GetKeywordTab().GetNr(), 2);
    // The two directions differ: a keyword collects its aliases from all links, so BERG has GIPFEL
    // from {2, 2} and FORST from the late {2, 1}.
    ASSERT_EQ(berg.GetKeywordTab().GetCount(), 2);  // every link of the keyword, the stray one too
    EXPECT_EQ(berg.GetKeywordTab().GetSlotNr(0), 2);
    EXPECT_EQ(berg.GetKeywordTab().GetSlotText(0), QStringLiteral("GIPFEL"));
    EXPECT_EQ(berg.GetKeywordTab().GetSlotText(1), QStringLiteral("FORST"));
    EXPECT_EQ(berg.GetAliasTab().GetNr(), -1);

    const CSearchItem forst = resolved(QStringLiteral("forst"));
    EXPECT_EQ(forst.GetKeywordTab().GetNr(), -1);
    EXPECT_EQ(forst.GetAliasTab().GetNr(), 1);
    // An alias takes only its first run, {4, 1} and {9, 1}. The late link to BERG is left out,
    // which is why a search for forst does not mark picture 2.
    ASSERT_EQ(forst.GetAliasTab().GetCount(), 2);
    EXPECT_EQ(forst.GetAliasTab().GetSlotNr(0), 4);
    EXPECT_EQ(forst.GetAliasTab().GetSlotText(1), QStringLiteral("SEE BERG"));

    const CSearchItem wald = resolved(QStringLiteral("wald"));
    ASSERT_EQ(wald.GetKeywordTab().GetCount(), CSearchKeywordAliasTab::kSlots);
    EXPECT_EQ(wald.GetKeywordTab().GetSlotText(0), QStringLiteral("FORST"));
    EXPECT_EQ(wald.GetKeywordTab().GetSlotText(29), QStringLiteral("HAIN29"));
    // One past the last slot gives -1 like an unused slot, so callers need no check of the range.
    EXPECT_EQ(wald.GetKeywordTab().GetSlotNr(30), -1);

    // A name spelt with "ss" for "ß" names the keyword, and so do its aliases' names.
    EXPECT_EQ(resolved(QStringLiteral("fluss")).GetKeywordTab().GetNr(), 7);
    EXPECT_EQ(resolved(QStringLiteral("STRÖMUNG")).GetAliasTab().GetNr(), 3);

    const CSearchItem none = resolved(QStringLiteral("nichts"));
    EXPECT_EQ(none.GetKeywordTab().GetNr(), -1);
    EXPECT_EQ(none.GetAliasTab().GetCount(), 0);

    // Without the lists nothing is resolved.
    CSearchItemTab items;
    items.Parse(QStringLiteral("berg"));
    // One missing list is enough: without the aliases not even the keyword is looked up, although
    // its own list is given.
    items.Resolve(&data.keywords, nullptr, &data.keywordAliasLinks);
    EXPECT_EQ(items.GetWhole().GetKeywordTab().GetNr(), -1);
}

TEST(ViewerSearchTable, SlotsOutsideTheTableAreIgnored) {
    CSearchKeywordAliasTab tab;
    EXPECT_EQ(tab.GetNr(), -1);
    EXPECT_EQ(tab.GetCount(), 0);
    EXPECT_EQ(tab.GetSlotNr(0), -1);
    // Adds five entries more than fit. The last five are ignored without pushing out earlier ones,
    // so slot 29 still holds the thirtieth, number 30.
    for (int i = 0; i < 35; ++i) tab.Add(i + 1, QString::number(i + 1));
    EXPECT_EQ(tab.GetCount(), CSearchKeywordAliasTab::kSlots);
    EXPECT_EQ(tab.GetSlotNr(29), 30);
    EXPECT_EQ(tab.GetSlotText(29), QStringLiteral("30"));
    // Below the range, just past it and far past it; the number is -1 and the text empty in each
    // case.
    for (const int slot : {-1, 30, 1000}) {
        EXPECT_EQ(tab.GetSlotNr(slot), -1) << slot;
        EXPECT_TRUE(tab.GetSlotText(slot).isEmpty()) << slot;
    }
    tab.SetNr(4);
    // Resets the number along with the slots, so a cleared table looks like a new one.
    tab.Clear();
    EXPECT_EQ(tab.GetNr(), -1);
    EXPECT_EQ(tab.GetCount(), 0);
    EXPECT_EQ(tab.GetSlotNr(0), -1);
}

// Records what the search tells its progress window.
class CProgressLog : public ILoadProgress {
  public:
    void SetCaption(const QString& text) override { caption = text; }
    void SetRange(int n) override { range = n; }
    void SetPos(int pos) override { positions.push_back(pos); }
    void Step() override { ++steps; }

    QString caption;
    // Starts at a value no search reports, so a range that was never set can be told from a range
    // of 0.
    int range = -1;
    std::vector<int> positions;
    int steps = 0;
};

TEST_F(ViewerQuickSearch, ProgressSpansThePicturesAndNoDataChangesNothing) {
    Load(SearchExport());
    // Goes to COpSearchBase directly, because the fixture's Search passes no progress window. With
    // a single term the relation makes no difference.
    m_data->GetOptions().SetSearchText(QStringLiteral("berg"));
    CProgressLog progress;
    COpSearchBase search;
    search.SetData(*m_data);
    EXPECT_EQ(search.Execute(&progress), 0);
    // The range is the number of pictures, and the position starts at 0.
    EXPECT_EQ(progress.range, 7);
    ASSERT_FALSE(progress.positions.empty());
    EXPECT_EQ(progress.positions.front(), 0);
    EXPECT_EQ(Marked(), (Marks{1, 2, 3}));

    // A search that was given no data ends with 0, the same as success, and the marks of the
    // previous search stay as they were.
    COpSearchBase without;
    EXPECT_EQ(without.Execute(&progress), 0);
    EXPECT_EQ(Marked(), (Marks{1, 2, 3}));
}

}  // namespace
}  // namespace zv::viewer
