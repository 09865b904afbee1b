/*
 * Checks the export that writes one tab-separated text line, with a web address in it, for a
 * picture whose note has at least two lines. The table test calls the line builder directly with
 * settings made by hand. The fixture's tests run the whole export on an archive database: they
 * insert pictures, run with the current settings and compare the bytes of the written file. The
 * last test goes through the registered command and its dialog, with the file choice scripted
 * beforehand and the message boxes collected.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "ArchiveTest.h"
#include "CDiaExportLumisto.h"
#include "COpExportDetailLinks.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "CommandList.h"
#include "DialogDriver.h"
#include "DlgCDiaExportLumisto.h"
#include "ExportCommands.h"
#include "StringIds.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

using Settings = COpExportDetailLinks::CSettings;

// The target path is not set here, which is enough for Line(); a test that writes a file has to
// set filename itself. The domain is fixed because it turns up twice in an expected line: inside
// the address and as the last field.
Settings Web(const QString& root, bool panorama) {
    Settings settings;
    settings.domain = QStringLiteral("bilder.example.org");
    settings.root = root;
    settings.panorama = panorama;
    return settings;
}

// The texts are UTF-8 bytes and are decoded with fromUtf8 in the loop, so the umlaut in one of the
// numbers reaches the builder as one character.
struct LineCase {
    const char* what;
    Settings settings;
    const char* number;
    const char* title;
    const char* note;
    std::optional<const char*> line;  // none: the picture gets no line
};

// An empty root drops its slash as well, so the address goes on with /pictdb right after the
// domain; panorama swaps the folder and the page. In the address the number is percent-encoded
// from its UTF-8 bytes, so ä becomes %C3%A4, while the first two fields show it unchanged.
TEST(DetailLinkLine, FieldsAddressAndNoteLines) {
    // The note is trimmed as a whole and then split at its first CR LF. From
    // "eins\r\nzwei\r\ndrei" comes the field eins; the rest stays one field in which CR and LF
    // each become a blank, hence the two blanks between zwei and drei. A blank just before the
    // split stays, as after erste. A TAB inside a value becomes a blank too, or it would add a
    // field. If trimming leaves no CR LF, there is no line.
    const LineCase cases[] = {
        {"two lines, root, detail page", Web("zv", false), "2004-001", "Turm", "Oben\r\nUnten",
         "2004-001\t2004-001: Turm\thttp://bilder.example.org/zv/pictdb/detail.aspx?2004-001\tOben\tUnten\t"
         "bilder.example.org"},
        {"empty root, panorama page", Web("", true), "7", "Rundblick", "a\r\nb",
         "7\t7: Rundblick\thttp://bilder.example.org/panodb/pano_detail.aspx?7\ta\tb\tbilder.example.org"},
        {"three lines stay one line", Web("", false), "8", "T", "eins\r\nzwei\r\ndrei",
         "8\t8: T\thttp://bilder.example.org/pictdb/detail.aspx?8\teins\tzwei  drei\tbilder.example.org"},
        {"note trimmed first", Web("", false), "9", "T", " \r\n erste \r\nzweite\r\n\t",
         "9\t9: T\thttp://bilder.example.org/pictdb/detail.aspx?9\terste \tzweite\tbilder.example.org"},
        {"TAB in title and note", Web("", false), "10", "a\tb", "x\ty\r\nz",
         "10\t10: a b\thttp://bilder.example.org/pictdb/detail.aspx?10\tx y\tz\tbilder.example.org"},
        {"number URL-encoded in the address only", Web("", false), "A 1/&ä", "T", "a\r\nb",
         "A 1/&ä\tA 1/&ä: T\thttp://bilder.example.org/pictdb/detail.aspx?A%201%2F%26%C3%A4\ta\tb\t"
         "bilder.example.org"},
        {"empty title", Web("", false), "11", "", "a\r\nb",
         "11\t11: \thttp://bilder.example.org/pictdb/detail.aspx?11\ta\tb\tbilder.example.org"},
        {"one line", Web("", false), "12", "T", "nur eine Zeile", std::nullopt},
        {"one line after trimming", Web("", false), "13", "T", "\r\nnur eine\r\n", std::nullopt},
        {"empty note", Web("", false), "14", "T", "", std::nullopt},
        {"blank note", Web("", false), "15", "T", " \r\n ", std::nullopt},
        {"LF alone is no line end", Web("", false), "16", "T", "a\nb", std::nullopt},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QString> line = COpExportDetailLinks::Line(
            c.settings, QString::fromUtf8(c.number), QString::fromUtf8(c.title), QString::fromUtf8(c.note));
        // Both sides map "no line" to the same marker, so a missing line differs from an empty one
        // and a failure prints readable text.
        EXPECT_EQ(line.value_or(QStringLiteral("<none>")),
                  c.line ? QString::fromUtf8(*c.line) : QStringLiteral("<none>"));
    }
}

// Gives each test its own archive and its own target folder. The tests change m_settings freely,
// since nothing reads it before Run() or the dialog callback does.
class DetailLinksTest : public test::ArchiveTest {
  protected:
    DetailLinksTest() : ArchiveTest(QStringLiteral("detail-links.db")) {}

    void SetUp() override {
        // An override replaces the base's SetUp, so the archive is prepared only if it is called
        // here, and that has to happen before AddPicture can insert anything.
        ArchiveTest::SetUp();
        m_folder = test::MakeTempFolder(QStringLiteral("detailLinks"));
        m_settings = Web(QStringLiteral("zv"), false);
        m_settings.filename = m_folder + QStringLiteral("/links.txt");
    }

    // The values are bound, not pasted into the SQL, so CR LF and non-Latin letters in a title or
    // note need no quoting.
    void AddPicture(int nr, const QString& number, const QString& title, const QString& note) {
        Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Title, BI_WorkNote, BI_Format, "
                            "BI_Quality, BI_Kamera) VALUES (?, ?, ?, ?, 0, 0, 0)"),
             {nr, number, title, note});
    }

    // Builds a new export for each call from m_settings as it is then, so a test can change the
    // target and run again.
    COpExportDetailLinks::CResult Run() const { return COpExportDetailLinks(m_path, m_settings).Run(); }

    QString m_folder;
    Settings m_settings;
};

// Pictures 1 and 3 have a note with a line break and give a line; 2 has one line and 4 has no
// note, so result.lines is 2 for four pictures.
TEST_F(DetailLinksTest, WritesCodePage1252WithCrLfInStoredOrder) {
    AddPicture(1, QStringLiteral("A"), QStringLiteral("Brücke"), QStringLiteral("eins\r\nzwei"));
    AddPicture(2, QStringLiteral("B"), QStringLiteral("leer"), QStringLiteral("nur eine"));
    AddPicture(3, QStringLiteral("C"), QStringLiteral("Łódź"), QStringLiteral("x\r\ny\r\nz"));
    AddPicture(4, QStringLiteral("D"), QStringLiteral("ohne"), QString());
    // An older, longer file is replaced whole.
    test::WriteFile(m_settings.filename, QByteArray(500, 'x'));

    const COpExportDetailLinks::CResult result = Run();

    EXPECT_EQ(result.outcome, COpExportDetailLinks::EOutcome::Written);
    EXPECT_EQ(result.lines, 2);
    // Counts values, not characters: the title of picture 3 loses two letters that code page 1252
    // lacks, Ł and ź, and still adds just 1, while its ó is kept as 0xF3.
    EXPECT_EQ(result.replacedValues, 1);
    EXPECT_TRUE(result.message.startsWith(LoadString(Str::MsgDetailLinksDone)));
    EXPECT_TRUE(result.message.contains(LoadString(Str::MsgTextExportReplaced).arg(1)));
    // The literals are broken after \xFC and \xF3 because a hex escape takes in every hex digit
    // that follows: the c of "cke" and the d would otherwise become part of the number.
    const QByteArray expected =
        "A\tA: Br\xFC"
        "cke\thttp://bilder.example.org/zv/pictdb/detail.aspx?A\teins\tzwei\tbilder.example.org\r\n"
        "C\tC: ?\xF3"
        "d?\thttp://bilder.example.org/zv/pictdb/detail.aspx?C\tx\ty  z\tbilder.example.org\r\n";
    EXPECT_EQ(test::ReadFile(m_settings.filename), expected);
    // The mask keeps the read bits of group and others, and both must be off: the list is readable
    // by its owner alone.
    EXPECT_EQ(QFileInfo(m_settings.filename).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
}

// No picture is no failure: the target is still made, with no bytes in it, and the outcome is
// Written.
TEST_F(DetailLinksTest, AnEmptyArchiveGivesAnEmptyFile) {
    const COpExportDetailLinks::CResult result = Run();
    EXPECT_EQ(result.outcome, COpExportDetailLinks::EOutcome::Written);
    EXPECT_EQ(result.lines, 0);
    // Compared for equality, unlike in the test above: with no replaced value nothing may follow
    // the closing message.
    EXPECT_EQ(result.message, LoadString(Str::MsgDetailLinksDone));
    EXPECT_TRUE(QFileInfo::exists(m_settings.filename));
    EXPECT_EQ(test::ReadFile(m_settings.filename), QByteArray());
}

// Three kinds of bad target: no name, a parent folder that is missing, and a path that is already
// a folder.
TEST_F(DetailLinksTest, ATargetThatCannotBeWrittenIsReportedAndNothingIsLeft) {
    AddPicture(1, QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("a\r\nb"));
    const QString subfolder = m_folder + QStringLiteral("/sub");
    ASSERT_TRUE(QDir().mkpath(subfolder));
    for (const QString& target : {QString(), m_folder + QStringLiteral("/missing/links.txt"), subfolder}) {
        SCOPED_TRACE(target.toStdString());
        m_settings.filename = target;
        const COpExportDetailLinks::CResult result = Run();
        EXPECT_NE(result.outcome, COpExportDetailLinks::EOutcome::Written);
        EXPECT_TRUE(result.message.contains(target));
        EXPECT_FALSE(result.message.startsWith(LoadString(Str::MsgDetailLinksDone)));
        // Just the folder made above may be listed, so a failed run leaves neither a partial file
        // nor a newly made parent folder.
        EXPECT_EQ(QDir(m_folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList{QStringLiteral("sub")});
        EXPECT_TRUE(QFileInfo(subfolder).isDir());
    }
    // The second placeholder is filled with nothing and the message is compared by its beginning,
    // which fixes the text and the path and leaves the reason open.
    m_settings.filename = m_folder + QStringLiteral("/missing/links.txt");
    EXPECT_TRUE(Run().message.startsWith(
        LoadString(Str::MsgTextExportCannotCreate).arg(m_settings.filename, QString())));
}

TEST_F(DetailLinksTest, SettingsRoundTripWithEmptyDefaults) {
    CSettingsStore& store = appData.GetSettingsStore();
    Settings loaded;
    // Filled with other values first, so the checks below show that Load overwrites a field even
    // when the store holds nothing for it.
    loaded.filename = QStringLiteral("alt");
    loaded.panorama = true;
    loaded.Load(store);
    EXPECT_EQ(loaded.filename, QString());
    EXPECT_EQ(loaded.domain, QString());
    EXPECT_EQ(loaded.root, QString());
    EXPECT_FALSE(loaded.panorama);

    // Each value differs from what loaded holds after the first Load, so a field that Save or Load
    // skipped would show up.
    Settings saved = Web(QStringLiteral("wurzel"), true);
    saved.filename = QStringLiteral("/tmp/x.txt");
    saved.Save(store);
    loaded.Load(store);
    EXPECT_EQ(loaded.filename, saved.filename);
    EXPECT_EQ(loaded.domain, saved.domain);
    EXPECT_EQ(loaded.root, saved.root);
    EXPECT_TRUE(loaded.panorama);
}

// The command opens the dialog on the saved settings; "..." picks the file, "Exportieren" saves the settings,
// writes the list and says so, and the dialog stays open for another run.
TEST_F(DetailLinksTest, CommandOpensTheDialogWhichSavesAndExports) {
    AddPicture(1, QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("a\r\nb"));
    // Differs from m_settings in filename, domain, root and panorama. The values first shown can
    // therefore come only from the store, and the file written later only from what the callback
    // enters.
    Settings previous = Web(QStringLiteral("alt"), true);
    previous.filename = m_folder + QStringLiteral("/alt.txt");
    previous.Save(appData.GetSettingsStore());
    // The answer has to be queued before the command runs, because the click on Browse asks for it
    // in the middle of the dialog.
    services.fileDialogs.Answer(m_settings.filename);

    test::CCommandList registry;
    RegisterExportCommands(registry, appData);
    ASSERT_TRUE(registry.IsCommandEnabled(Cmd::ExportDetailLinks));
    QStringList shown;
    int boxesAfterFirst = -1;
    // Has to be set up before RunCommand, which opens the dialog. The callback works on the open
    // dialog and closes it with Cancel at its end; what it sees is kept in shown and
    // boxesAfterFirst and checked afterwards.
    test::WhenModal([&](CDialogBase& d) {
        for (const int id :
             {DlgCDiaExportLumisto::Filename, DlgCDiaExportLumisto::Domain, DlgCDiaExportLumisto::Root})
            shown << d.GetDlgItemText(id);
        shown << (d.IsDlgButtonChecked(DlgCDiaExportLumisto::Panorama) ? QStringLiteral("1")
                                                                       : QStringLiteral("0"));
        // Nothing else puts the first target into the filename field, so the file found at
        // m_settings.filename shows that Browse has filled it in.
        test::Click(d, DlgCDiaExportLumisto::Browse);
        d.SetDlgItemText(DlgCDiaExportLumisto::Domain, m_settings.domain);
        d.SetDlgItemText(DlgCDiaExportLumisto::Root, m_settings.root);
        d.CheckDlgButton(DlgCDiaExportLumisto::Panorama, false);
        test::Click(d, DlgCDiaExportLumisto::Export);
        // Taken between the two exports: one box by now means that the first run reported once,
        // before the second adds its warning.
        boxesAfterFirst = static_cast<int>(services.messageBoxes.ShownBoxes().size());
        // A target the export cannot create: a warning, and the dialog stays.
        d.SetDlgItemText(DlgCDiaExportLumisto::Filename, m_folder + QStringLiteral("/missing/x.txt"));
        test::Click(d, DlgCDiaExportLumisto::Export);
        test::Click(d, IDCANCEL);
    });
    registry.RunCommand(Cmd::ExportDetailLinks);

    EXPECT_EQ(shown, (QStringList{previous.filename, previous.domain, previous.root, QStringLiteral("1")}));
    // An ASSERT, so that the test ends here rather than index an empty list below; the same holds
    // for the two message boxes.
    ASSERT_EQ(services.fileDialogs.AskedDialogs().size(), 1U);
    EXPECT_EQ(services.fileDialogs.AskedDialogs()[0].kind, QStringLiteral("save"));
    // The file dialog starts in the folder of the saved filename, alt.txt, which lies in m_folder.
    EXPECT_EQ(services.fileDialogs.AskedDialogs()[0].folder, m_folder);
    EXPECT_EQ(
        test::ReadFile(m_settings.filename),
        QByteArray(
            "A\tA: T\thttp://bilder.example.org/zv/pictdb/detail.aspx?A\ta\tb\tbilder.example.org\r\n"));
    EXPECT_EQ(boxesAfterFirst, 1);
    const auto& boxes = services.messageBoxes.ShownBoxes();
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0].text, LoadString(Str::MsgDetailLinksDone));
    EXPECT_NE(boxes[1].type & MB_ICONWARNING, 0U);
    EXPECT_TRUE(boxes[1].text.contains(QStringLiteral("missing/x.txt")));
    // The last run's settings are kept, the failed one's included.
    Settings saved;
    saved.Load(appData.GetSettingsStore());
    EXPECT_EQ(saved.filename, m_folder + QStringLiteral("/missing/x.txt"));
    EXPECT_EQ(saved.domain, m_settings.domain);
    EXPECT_EQ(saved.root, m_settings.root);
    EXPECT_FALSE(saved.panorama);
}

}  // namespace
}  // namespace zv
