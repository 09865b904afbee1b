// The report templates the template database ships with: what they hold, and that a new archive prints
// with them at once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <set>

#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CGdPictureImaging.h"
#include "CLstBase.h"
#include "CLstData.h"
#include "COpReportTemplate.h"
#include "CRecReport.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "FakePrintSurface.h"
#include "PrintDriver.h"
#include "PrintJobs.h"
#include "PrintTokens.h"
#include "ScriptedServices.h"
#include "StringIds.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv::test {
namespace {

using Call = CFakePrintSurface::Call;

// A new archive as the first start makes it: a copy of the template database beside the programs.
class ShippedTemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_path = TestHome() + QStringLiteral("/new.db");
        ASSERT_TRUE(
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Zelvoria011.db"), m_path));
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override { CConnectionRegistry::CloseAll(); }

    // Pictures 1..count, numbered "2024-NNN", each with a date, a place and a title.
    void AddPictures(int count) {
        CSqliteDatabase db(m_path);
        for (int n = 1; n <= count; ++n)
            db.Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Date, BI_Ort2, BI_Title) "
                                   "VALUES (%1, '2024-%2', 45358, 'Lindau', 'Hafen %1')")
                        .arg(n)
                        .arg(n, 3, 10, QLatin1Char('0')));
    }
    // The calls of every page printed with the template name over pictures 1..count.
    std::vector<std::vector<Call>> Print(const QString& name, int count) {
        CLstData source(m_path);
        source.SetTemplateName(name);
        std::vector<qint32> pictures;
        for (int n = 1; n <= count; ++n) pictures.push_back(n);
        source.SetPictureList(pictures);
        CGdPictureImaging imaging;
        CLstBase engine(imaging);
        engine.BuildLayout(source);
        // The tokens the picture window's print job sets.
        engine.SetPageToken(LoadString(Str::PrintTokenPage));
        engine.SetDateToken(LoadString(Str::PrintTokenDate));
        engine.SetTimeToken(LoadString(Str::PrintTokenTime));
        CFakePrintSurface surface;
        std::vector<std::vector<Call>> pages;
        const int printed = RunPageLoop(surface, engine, 1, 0xFFFF, [&] {
            pages.push_back(surface.calls);
            surface.calls.clear();
        });
        if (printed > 0) pages.push_back(surface.calls);
        return pages;
    }
    static std::vector<Call> TextsStartingWith(const std::vector<Call>& page, const QString& start) {
        std::vector<Call> found;
        for (const Call& call : page)
            if (call.kind == CFakePrintSurface::Kind::Text && call.text.startsWith(start))
                found.push_back(call);
        return found;
    }

    QString m_path;
};

TEST_F(ShippedTemplatesTest, TheTemplateDatabaseHoldsATableAndAPictureOverview) {
    struct Expected {
        QString name;
        qint16 type;
        int imagesPerRow;
        std::vector<std::vector<CReportFieldRow>> lines;
    } expected[] = {
        {QStringLiteral("Bildliste"),
         0,
         3,
         {{{1, 30, QStringLiteral("Nummer")},
           {45, 22, QStringLiteral("Datum")},
           {3, 50, QStringLiteral("Ort")},
           {44, 70, QStringLiteral("Titel")}}}},
        {QStringLiteral("Bildübersicht"), 1, 4, {}},
    };
    CRecReport reports(m_path);
    reports.Open();
    EXPECT_EQ(reports.GetRecordCount(), 2);
    COpReportTemplate templates(m_path);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name.toStdString());
        ASSERT_TRUE(reports.SeekName(e.name));
        EXPECT_EQ(reports.RPT_Type, e.type);
        EXPECT_EQ(reports.RPT_Title, e.name);
        EXPECT_EQ(reports.RPT_ImageCntPerLine, e.imagesPerRow);
        EXPECT_TRUE(reports.RPT_ImageUseThumbs);
        EXPECT_EQ(reports.RPT_FeetRight, QStringLiteral("Seite $N"));
        EXPECT_EQ(reports.RPT_FeetLeft, QStringLiteral("$D"));
        const QStringList lines = templates.LineNames(reports.RPT_Nummer);
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(e.lines.size()));
        for (std::size_t i = 0; i < e.lines.size(); ++i)
            EXPECT_EQ(
                templates.LineFields(reports.RPT_Nummer, templates.LineNumber(reports.RPT_Nummer, lines[i])),
                e.lines[i])
                << i;
    }
    // Copied as it stands: nothing of it lies in a write-ahead log beside it.
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/Zelvoria011.db");
    EXPECT_EQ(CSqliteDatabase(shipped, CSqliteDatabase::OpenMode::ReadOnly)
                  .QueryValue(QStringLiteral("PRAGMA journal_mode"))
                  .toString(),
              QStringLiteral("delete"));
    EXPECT_FALSE(QFile::exists(shipped + QStringLiteral("-wal")));
}

TEST_F(ShippedTemplatesTest, ANewArchivePrintsWithThemAtOnceWithPageNumbers) {
    AddPictures(300);
    // The table: one row per picture with its four texts, the page number at the right of each footer.
    const auto table = Print(QStringLiteral("Bildliste"), 300);
    ASSERT_GE(table.size(), 2u);
    const auto first = TextsStartingWith(table[0], QStringLiteral("2024-001"));
    ASSERT_EQ(first.size(), 1u);
    std::set<QString> row;
    for (const Call& call : table[0])
        if (call.kind == CFakePrintSurface::Kind::Text && call.y == first[0].y) row.insert(call.text);
    EXPECT_EQ(row.size(), 4u);  // the date too
    for (const char* text : {"2024-001", "Lindau", "Hafen 1"})
        EXPECT_TRUE(row.count(QString::fromUtf8(text))) << text;
    for (std::size_t page = 0; page < table.size(); ++page) {
        const auto numbers = TextsStartingWith(table[page], QStringLiteral("Seite "));
        ASSERT_EQ(numbers.size(), 1u) << page;
        EXPECT_EQ(numbers[0].text, QStringLiteral("Seite %1").arg(page + 1));
        EXPECT_EQ(numbers[0].align, TextAlign::Right);
    }
    // The overview: four pictures a row, the number below each, and the page number.
    const auto overview = Print(QStringLiteral("Bildübersicht"), 8);
    ASSERT_EQ(overview.size(), 1u);
    std::set<int> columns;
    std::set<int> rows;
    for (const Call& call : TextsStartingWith(overview[0], QStringLiteral("2024-"))) {
        columns.insert(call.x);
        rows.insert(call.y);
    }
    EXPECT_EQ(columns.size(), 4u);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextsStartingWith(overview[0], QStringLiteral("Seite 1")).size(), 1u);
}

// What the user holds in hand: each shipped template printed from the picture list into a PDF shows today's
// date and the page number in its footer, with no token left over.
TEST_F(ShippedTemplatesTest, APrintedPageOfEachShowsTodaysDateAndItsPageNumber) {
    AddPictures(3);
    CScriptedServices services;
    CAppData appData;
    appData.SetDatabasePath(m_path);
    const QString folder = MakeTempFolder(QStringLiteral("pdf"));
    const QString today =
        PrintDateText(QDate::currentDate().year(), QDate::currentDate().month(), QDate::currentDate().day());
    int job = 0;
    for (const QString& name : {QStringLiteral("Bildliste"), QStringLiteral("Bildübersicht")}) {
        SCOPED_TRACE(name.toStdString());
        const QString pdf = folder + QStringLiteral("/job%1.pdf").arg(++job);
        services.printDialogs.Answer([&pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        });
        QPrinter printer;
        ASSERT_TRUE(PrintPictures(nullptr, appData, printer, {name, QString(), QString()}, {1, 2, 3}));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(-1)) << "pdftotext (poppler-utils) is needed";
        ASSERT_EQ(text.exitCode(), 0);
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(printed.contains(QStringLiteral("2024-001"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("Seite 1"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(today)) << printed.toStdString();
        for (const char* token : {"#N", "#D", "$N", "$D"})
            EXPECT_FALSE(printed.contains(QString::fromLatin1(token))) << token;
        // The documentation's picture: the foot of the first template's page at 100 dpi.
        const QString shots = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
        if (!shots.isEmpty() && job == 1)
            QProcess::execute(
                QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-y"),
                 QStringLiteral("1040"), QStringLiteral("-H"), QStringLiteral("110"),
                 QStringLiteral("-singlefile"), pdf, shots + QStringLiteral("/PrintedFooter")});
    }
}

}  // namespace
}  // namespace zv::test
