/*
 * Builds resource sets from the programs' list files and from small texts in memory, then checks
 * what ids and names resolve to and which faults are reported. Faults are collected in a list
 * while loading goes on, so a test either expects an empty list or looks for a fragment in its
 * single entry. The last two tests build no set: they go through the global lookups, which use the
 * set linked into this test program.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "CDialogTemplate.h"
#include "CResourceSet.h"
#include "CStringTable.h"
#include "CaptionChecks.h"

namespace zv {
namespace {

// The macro has to expand to a string literal, since it is joined with the file name pattern at
// compile time. Faults are not checked here; callers look at them.
CResourceSet ProgramSet(const char* program) {
    CResourceSet set;
    set.AddListFile(QStringLiteral(ZV_RESOURCE_LISTS "/%1.resources").arg(QLatin1String(program)));
    return set;
}

TEST(ResourceSets, EachProgramBuildsItsTableWithoutAClash) {
    // Both sets live side by side in one process, so equal ids in them must not influence each
    // other.
    const CResourceSet archive = ProgramSet("Zelvoria400");
    const CResourceSet viewer = ProgramSet("ZvView");
    EXPECT_EQ(archive.Faults(), QStringList());
    EXPECT_EQ(viewer.Faults(), QStringList());
    EXPECT_EQ(archive.Strings().value(143), QStringLiteral("Information"));
    EXPECT_EQ(viewer.Strings().value(134), QStringLiteral("ZELVORIA Viewer V2.10"));

    // The same ids and template name mean different things in the two programs.
    EXPECT_EQ(archive.Strings().value(136), QStringLiteral("X2"));
    EXPECT_EQ(viewer.Strings().value(136), QStringLiteral("Information"));
    EXPECT_EQ(archive.Templates().value(QStringLiteral("CDiaStatus")), 142);
    // Strings and dialogs are numbered separately: the viewer has a text 136 and a dialog 136, and
    // its fault list is still empty.
    EXPECT_EQ(viewer.Templates().value(QStringLiteral("CDiaStatus")), 136);

    // The shared code's texts and template stand in both.
    EXPECT_EQ(archive.Strings().value(44010), QStringLiteral("Nummer"));
    EXPECT_EQ(viewer.Strings().value(44010), QStringLiteral("Nummer"));
    EXPECT_EQ(archive.Templates().value(QStringLiteral("CDiaPictlistRowSelect")), 266);
    EXPECT_EQ(viewer.Templates().value(QStringLiteral("CDiaPictlistRowSelect")), 266);
}

// Each case fills a fresh set in the order given. Content is passed in with its path, so the paths
// need not exist on disk.
TEST(ResourceSets, FindsEveryClashWithinOneProgram) {
    using Files = std::vector<std::pair<const char*, const char*>>;
    // Both templates carry dialog id 136. Together they clash by id; the first one alone, added
    // from two folders, clashes by name although its content is identical.
    const char* status = "DIALOG 136 \"Bildliste laden...\" 223 26\nPROGRESS 1013 \"\" 7 7 209 12\n";
    const char* about = "DIALOG 136 \"Info\" 100 50\n";
    struct Case {
        const char* what;
        Files files;
        // A fragment of the message, not the whole text.
        const char* fault;  // nullptr: the set is sound
    };
    // Repeating an id with the same text is sound between ordinary files, but a fault once the id
    // belongs to a shared file, whichever of the two is read first. In the last two cases C++
    // halves the backslashes: four in the source reach the template as two, which stand for a
    // literal backslash and are a fault, while two arrive as one and make a valid line break.
    const Case cases[] = {
        {"one id, two texts",
         {{"a/strings/a.txt", "136\tX2\n"}, {"b/strings/b.txt", "136\tInformation\n"}},
         "136"},
        {"one id, one text twice",
         {{"a/strings/a.txt", "143\tInformation\n"}, {"b/strings/b.txt", "143\tInformation\n"}},
         nullptr},
        {"one id, two texts in one file", {{"a/strings/a.txt", "140\tFrage\n140\tAntwort\n"}}, "string 140"},
        {"two templates, one dialog id",
         {{"a/dialogs/CDiaStatus.dlg", status}, {"a/dialogs/CDiaAbout.dlg", about}},
         "136"},
        {"one template name from two folders",
         {{"resources/dialogs/CDiaStatus.dlg", status}, {"resources/viewer/dialogs/CDiaStatus.dlg", status}},
         ":/dialogs/CDiaStatus.dlg"},
        {"a shared text's id in a program's file, same text",
         {{"resources/shared/strings/shared.txt", "44001\tInformation\n"},
          {"resources/strings/core.txt", "44001\tInformation\n"}},
         "44001 is a shared text"},
        {"a shared text's id in a program's file read first",
         {{"resources/viewer/strings/viewer.txt", "44001\tInformation\n"},
          {"resources/shared/strings/shared.txt", "44001\tInformation\n"}},
         "44001 is a shared text"},
        {"a malformed string line", {{"a/strings/a.txt", "134\tok\nkeine Nummer\n"}}, "line 2"},
        {"a malformed template",
         {{"a/dialogs/CDiaStatus.dlg", "PROGRESS 1013 \"\" 7 7 209 12\n"}},
         "CDiaStatus"},
        {"a line break written as a backslash and n",
         {{"a/dialogs/CDiaAbout.dlg", "DIALOG 136 \"Info\" 100 50\nLTEXT -1 \"Zeile\\\\neins\" 7 7 80 8\n"}},
         "Zeile\\neins"},
        {"a line break",
         {{"a/dialogs/CDiaAbout.dlg", "DIALOG 136 \"Info\" 100 50\nLTEXT -1 \"Zeile\\neins\" 7 7 80 16\n"}},
         nullptr},
    };
    for (const Case& c : cases) {
        CResourceSet set;
        for (const auto& [path, content] : c.files)
            set.Add(QString::fromUtf8(path), QString::fromUtf8(content));
        if (c.fault) {
            // Exactly one entry: a clash must not be reported once per file involved. The
            // assertion also protects front(), which must not be called on an empty list.
            ASSERT_EQ(set.Faults().size(), 1) << c.what;
            EXPECT_TRUE(set.Faults().front().contains(QLatin1String(c.fault)))
                << c.what << ": " << qPrintable(set.Faults().front());
        } else {
            EXPECT_EQ(set.Faults(), QStringList()) << c.what;
        }
    }
}

TEST(ResourceSets, AListFileNamingAMissingFileIsAFault) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The temporary folder starts empty, and opening a file for writing does not create its parent
    // folder.
    QDir(dir.path()).mkdir(QStringLiteral("strings"));
    const QString present = dir.filePath(QStringLiteral("strings/a.txt"));
    const QString missing = dir.filePath(QStringLiteral("strings/b.txt"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("134\tZELVORIA Viewer V2.10\n");
    // Closing flushes QFile's buffer, so the set reads the full content when it opens the file by
    // its path.
    file.close();
    QFile list(dir.filePath(QStringLiteral("set.resources")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write((present + QLatin1Char('\n') + missing + QLatin1Char('\n')).toUtf8());
    list.close();

    CResourceSet set;
    set.AddListFile(list.fileName());
    // A missing file costs only its own entries: the text from the file listed before it is still
    // there.
    EXPECT_EQ(set.Strings().value(134), QStringLiteral("ZELVORIA Viewer V2.10"));
    ASSERT_EQ(set.Faults().size(), 1);
    EXPECT_TRUE(set.Faults().front().contains(missing));
}

// This program links the viewer's set: its lookups find the viewer's texts and template, not the archive
// manager's.
TEST(ResourceSets, LookupsResolveInTheProgramsOwnSet) {
    EXPECT_EQ(LoadString(136), QStringLiteral("Information"));
    EXPECT_EQ(LoadString(166),
              QStringLiteral("Die Datendatei konnte nicht gefunden werden oder ist defekt !"));
    // The application title is the viewer's, not the archive manager's "Zelvoria4".
    EXPECT_EQ(LoadString(57344), QStringLiteral("ZvView"));
    const CDialogTemplate status = CDialogTemplate::Load(QStringLiteral("CDiaStatus"));
    EXPECT_EQ(status.id, 136);
    EXPECT_EQ(status.caption, QStringLiteral("Bildliste laden..."));
    // A name that the linked set lacks throws instead of giving an empty template.
    EXPECT_THROW(CDialogTemplate::Load(QStringLiteral("CDiaAbout")), std::runtime_error);
}

// The viewer's own templates and the shared ones, as the viewer draws them.
TEST(ResourceSets, EveryCaptionOfTheViewersTemplatesFits) {
    int templates = 0;
    const QStringList cut = test::CutCaptionsOfEveryTemplate(&templates);
    // Without this count the test would also pass if no template had been visited, because the
    // list of cut captions would be empty then too.
    EXPECT_GE(templates, 2);
    // Joined into one std::string so that a failure prints the captions one per line.
    EXPECT_EQ(cut.join(u'\n').toStdString(), "");
}

}  // namespace
}  // namespace zv
