/*
 * Checks how an exported data file is read into memory, and what is left when reading stops early.
 * A small export is turned into bytes, written whole, altered or cut to a temporary folder, and
 * loaded by a CZvData together with a progress receiver and a settings store. The tests then look
 * at the result code, the lists, the links from pictures to keywords and the values from the
 * profile. Links and profile come last in a load, so they are there after a complete one and
 * absent after a cut. The progress window's own counting is tested apart from any loading.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "CDiaStatus.h"
#include "COpSearchContent.h"
#include "CSettingsStore.h"
#include "CZvData.h"
#include "ILoadProgress.h"
#include "ViewerExport.h"

namespace zv::viewer {
namespace {

using fixture::ViewerExport;

// Records what loading tells its progress window.
class CProgressLog : public ILoadProgress {
  public:
    void SetCaption(const QString& text) override { caption = text; }
    void SetRange(int n) override { range = n; }
    void SetPos(int pos) override { positions.push_back(pos); }
    void Step() override { ++steps; }

    QString caption;
    // Starts at -1 so that a range that was never set differs from a real one.
    int range = -1;
    std::vector<int> positions;
    int steps = 0;
};

// The smallest data that still holds the awkward cases: picture 5 has links on both sides of
// picture 7's, picture 9 has none, and nodes 1 and 2 share the sort id 10.
ViewerExport SmallExport() {
    ViewerExport data;
    data.infoText = QStringLiteral("Urlaub 2023");
    data.pictures = {ViewerExport::Pic(5, "A-5", "a.jpg"), ViewerExport::Pic(7, "A-7", "b.jpg"),
                     ViewerExport::Pic(9, "A-9", "c.jpg")};
    data.keywords = {{1, "Hafen"}, {2, "Berg"}, {3, "See"}};
    data.links = {{5, 1}, {7, 2}, {5, 3}};
    data.aliases = {{4, "Port"}};
    data.aliasLinks = {{1, 4}};
    data.nodes = {{.nr = 1, .keyword = 1, .level = 1, .sortId = 10, .name = "Hafen"},
                  {.nr = 2, .keyword = 2, .level = 1, .sortId = 10, .name = "Doppelt"},
                  {.nr = 3, .keyword = 3, .level = 2, .sortId = 20, .name = "See"}};
    data.media = {{.nr = 1, .path = "/MNT/A"}};
    return data;
}

class ViewerLoad : public ::testing::Test {
  protected:
    // The bytes are passed apart from the export, so that a test can write a cut or altered file
    // in place of the whole one.
    QString Write(const ViewerExport& data, const QByteArray& bytes) {
        data.WriteTo(m_folder.path(), bytes);
        return Path();
    }
    QString Path() const { return QDir(m_folder.path()).filePath(QStringLiteral("bildcd.dat")); }

    QTemporaryDir m_folder;
    CSettingsStore m_store{QStringLiteral("ZvView")};
};

TEST_F(ViewerLoad, ResultCodesAndWhatEachKeeps) {
    ViewerExport wrongKind = SmallExport();
    wrongKind.kind = 2;
    ViewerExport wrongVersion = SmallExport();
    wrongVersion.version = 2;
    const QByteArray whole = SmallExport().Bytes();
    // Kind and version are checked before the progress starts, so a wrong one leaves the caption
    // empty. Four bytes are enough to pass both checks: the progress then starts and the load ends
    // with code 1, like any cut further on.
    const struct {
        const char* what;
        QByteArray bytes;
        bool missing;
        int result;
        int pictures;
        bool progress;
    } cases[] = {
        {"missing file", {}, true, 2, 0, false},
        {"another kind", wrongKind.Bytes(), false, 4, 0, false},
        {"another version", wrongVersion.Bytes(), false, 21, 0, false},
        {"header only", whole.left(4), false, 1, 0, true},
        {"cut inside the pictures", whole.left(30), false, 1, 0, true},
        {"complete", whole, false, 0, 3, true},
    };
    for (const auto& c : cases) {
        // Clears the file of the round before, so that each case sees its own bytes or none.
        QFile::remove(Path());
        if (!c.missing) Write(SmallExport(), c.bytes);
        CZvData data;
        CProgressLog progress;
        // Only the low 16 bits hold the result code compared here; the rest of the value is masked
        // off.
        EXPECT_EQ(data.Load(Path(), &progress, m_store) & 0xFFFF, c.result) << c.what;
        EXPECT_EQ(data.GetPictures().GetCount(), c.pictures) << c.what;
        EXPECT_EQ(progress.caption.isEmpty(), !c.progress) << c.what;
        if (c.progress) {
            EXPECT_EQ(progress.range, 9) << c.what;
        }
    }
}

TEST_F(ViewerLoad, CompleteLoadLinksPicturesAndReadsTheProfile) {
    // The profile must be filled before the load, which reads it. The text sets the first column
    // to field 7, visible, 300 wide.
    m_store.PutString(QStringLiteral("Misc"), QStringLiteral("Rows"), QStringLiteral("01#07#1#0300"));
    m_store.PutInt(QStringLiteral("Misc"), QStringLiteral("LookId"), 3);
    Write(SmallExport(), SmallExport().Bytes());
    CZvData data;
    CProgressLog progress;
    ASSERT_EQ(data.Load(Path(), &progress, m_store), 0);
    EXPECT_EQ(progress.caption, QStringLiteral("Daten laden..."));
    // The position is set once, to 0; from there the progress moves by steps alone, and their
    // number matches the range of 9.
    EXPECT_EQ(progress.positions, std::vector<int>{0});
    EXPECT_EQ(progress.steps, 9);
    EXPECT_EQ(data.GetInfoText(), QStringLiteral("Urlaub 2023"));
    EXPECT_EQ(data.GetMode(), 0);
    EXPECT_EQ(data.GetOptions().GetLookId(), 3);
    EXPECT_EQ(data.GetColumnRows().GetColumnField(0), 7);
    EXPECT_EQ(data.GetColumnRows().GetColumnWidth(0), 300);
    // Two nodes with sort id 10: the first read stays.
    ASSERT_EQ(data.GetContents().GetCount(), 2);
    EXPECT_EQ(static_cast<const CDataContent*>(data.GetContents().GetHead())->GetName(),
              QStringLiteral("Hafen"));
    // Links (5,1), (7,2), (5,3): picture 5 points at its last run, the third link.
    const CDataBild* five = data.FindPicture(5);
    ASSERT_NE(five, nullptr);
    ASSERT_NE(five->GetFirstLink(), nullptr);
    // The first link is set anew wherever a run of links for a picture begins, so the later run
    // wins and keyword 1 from the earlier run is out of reach.
    EXPECT_EQ(five->GetFirstLink()->GetStichwortNr(), 3);
    EXPECT_EQ(data.FindPicture(9)->GetFirstLink(), nullptr);
    EXPECT_EQ(data.FindPicture(8), nullptr);
    EXPECT_EQ(data.FindMedium(1)->GetPath(), QStringLiteral("/MNT/A"));
    // 65537 is 65536 + 1, so its low 16 bits give medium 1.
    EXPECT_EQ(data.FindMedium(65537)->GetPath(), QStringLiteral("/MNT/A"));  // the low 16 bits count
    EXPECT_EQ(data.FindMedium(2), nullptr);

    // Runs one search and returns the numbers of the marked pictures in list order. The searches
    // share the same data, so each must clear the marks of the one before: after "3#" marked 5,
    // "2#" has to give 7 alone.
    const auto marked = [&data](const QString& text) {
        COpSearchContent search;
        search.SetKeywordIds(text);
        search.SetData(data);
        EXPECT_EQ(search.Execute(nullptr), 0);
        std::vector<int> numbers;
        for (const T_ONode* node = data.GetPictures().GetHead(); node; node = node->GetNext())
            if (static_cast<const CDataBild*>(node)->GetMark())
                numbers.push_back(static_cast<const CDataBild*>(node)->GetNr());
        return numbers;
    };
    EXPECT_EQ(marked(QStringLiteral("1#")),
              std::vector<int>{});  // only in the run the first link does not begin
    EXPECT_EQ(marked(QStringLiteral("3#")), std::vector<int>{5});
    EXPECT_EQ(marked(QStringLiteral("2#")), std::vector<int>{7});
    EXPECT_EQ(marked(QString()), (std::vector<int>{5, 7, 9}));  // the root: every picture, also without links
}

TEST_F(ViewerLoad, CutInTheLinksKeepsWhatWasReadWithoutFirstLinksOrProfile) {
    // The profile holds values that differ from the defaults, so the checks below can tell a
    // profile that was not read from one that was.
    m_store.PutString(QStringLiteral("Misc"), QStringLiteral("Rows"), QStringLiteral("01#07#1#0300"));
    m_store.PutInt(QStringLiteral("Misc"), QStringLiteral("LookId"), 3);
    const ViewerExport source = SmallExport();
    // The count of section 5 and one whole link, then half of the second.
    const QByteArray bytes =
        source.Bytes().left(static_cast<qsizetype>(source.LinksSectionOffset()) + 4 + 8 + 4);
    Write(source, bytes);
    CZvData data;
    CProgressLog progress;
    EXPECT_NE(data.Load(Path(), &progress, m_store) & 0xFFFF, 0);
    EXPECT_EQ(data.GetPictures().GetCount(), 3);
    EXPECT_EQ(data.GetData().keywords.GetCount(), 3);
    // The failing list keeps the whole link read before the cut.
    EXPECT_EQ(data.GetLinks().GetCount(), 1);
    // The contents follow the links in the file, so nothing of them was read.
    EXPECT_EQ(data.GetContents().GetCount(), 0);
    EXPECT_EQ(data.GetInfoText(), QStringLiteral("Urlaub 2023"));
    for (const T_ONode* node = data.GetPictures().GetHead(); node; node = node->GetNext())
        EXPECT_EQ(static_cast<const CDataBild*>(node)->GetFirstLink(), nullptr);
    // Neither options nor columns came from the profile.
    EXPECT_EQ(data.GetOptions().GetLookId(), 8);
    EXPECT_EQ(data.GetColumnRows().GetColumnField(0), 0);
    EXPECT_EQ(data.GetColumnRows().GetColumnWidth(0), 80);
    // The root still lists every picture; a keyword finds none without first links.
    COpSearchContent search;
    // Keyword 1 is a sharp choice: its link (5,1) was read and is in the list, yet picture 5 stays
    // unmarked because its first link was never set.
    search.SetKeywordIds(QStringLiteral("1#"));
    search.SetData(data);
    search.Execute(nullptr);
    for (const T_ONode* node = data.GetPictures().GetHead(); node; node = node->GetNext())
        EXPECT_EQ(static_cast<const CDataBild*>(node)->GetMark(), 0);
}

TEST_F(ViewerLoad, ProgressWindowNeverShowsItsLastStep) {
    CDiaStatus status;
    EXPECT_EQ(status.windowTitle(), QStringLiteral("Bildliste laden..."));
    EXPECT_EQ(status.Maximum(), 100);
    status.SetRange(9);
    status.SetPos(0);
    std::vector<int> positions;
    // With a range of 9 the position stops at 8, so the ninth step changes nothing.
    for (int step = 0; step < 9; ++step) {
        status.Step();
        positions.push_back(status.Position());
    }
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8}));
    status.SetPos(3);  // a new position starts the count again
    status.Step();
    // The steps are counted apart from the position shown: after moving to 3 the next step shows
    // 1, not 4.
    EXPECT_EQ(status.Position(), 1);
}

}  // namespace
}  // namespace zv::viewer
