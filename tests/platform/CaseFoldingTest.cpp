/*
 * Checks one set of case-folding rules wherever text is compared or searched: on UTF-16 strings,
 * on raw UTF-8 bytes, in prepared patterns, in SQLite statements and in the extension loaded by
 * the sqlite3 tool. Fixed tables pin the intended answers. Exhaustive or random texts then hold
 * the faster routines against a slower reference: the backtracking matcher, the general LikeMatch
 * or the key comparison. The last two tests carry the rules into a database, where a unique index
 * depends on the order. The tests share no state, and those with a database use a file name of
 * their own.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <random>

#include "CDbException.h"
#include "CLikePattern.h"
#include "CSqliteDatabase.h"
#include "CaseFolding.h"
#include "LikeReference.h"
#include "TestEnvironment.h"

namespace zv {
namespace {

// expected is compared as an exact value, so CompareCaseFolded has to return -1, 0 or 1 here and
// not just a number of the right sign.
struct CompareCase {
    const char* a;
    const char* b;
    int expected;
};

TEST(CaseFolding, ComparesWithoutCaseForAllLetters) {
    // An umlaut sorts directly behind its base letter, not behind "z": "apfel" < "Äpfel" <
    // "Birne". Unlike in LIKE, "Straße" and "STRASSE" are not equal here but ordered, so a unique
    // index can hold both.
    const CompareCase cases[] = {
        {"Äpfel", "äpfel", 0},    {"ÖL", "öl", 0},        {"Über", "über", 0},    {"ABC", "abc", 0},
        {"a", "b", -1},           {"apfel", "Äpfel", -1}, {"Äpfel", "Birne", -1}, {"zebra", "Äpfel", 1},
        {"Straße", "STRASSE", 1}, {"", "a", -1},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(CompareCaseFolded(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected)
            << c.a << " vs " << c.b;
        // The swapped call must give the negated answer. An order that contradicts itself when the
        // sides change would break sorting and index lookups.
        EXPECT_EQ(CompareCaseFolded(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), -c.expected)
            << c.b << " vs " << c.a;
    }
}

TEST(CaseFolding, LikeMatchesPatternsIgnoringCase) {
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    // The pattern has to cover the whole text, so "a%b" takes "ab" but not "abc". Folding comes
    // before "_" is counted: "Straße" becomes "strasse", where "stra_e" is one character short and
    // "stra__e" fits.
    const Case cases[] = {
        {"%ÄRGER%", "großer ärger heute", true},
        {"m_ller", "Müller", true},
        {"m_ller", "Mueller", false},
        {"%", "", true},
        {"a%b", "ab", true},
        {"a%b", "abc", false},
        {"50\\%", "50%", true},
        {"50\\%", "500", false},
        {"x\\_y", "x_y", true},
        {"x\\_y", "xzy", false},
        // "ß" and "ẞ" are "ss" on either side.
        {"%STRASSE%", "Hauptstraße 1", true},
        {"strasse", "STRAẞE", true},
        {"%straße", "Hauptstrasse", true},
        {"stra_e", "Straße", false},
        {"stra__e", "Straße", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LikeMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text), QLatin1Char('\\')),
                  c.matches)
            << c.pattern << " ~ " << c.text;
    }
}

// Every word up to maxLength over the alphabet.
QStringList Words(const QString& alphabet, int maxLength) {
    // The empty word is included, which brings in the empty pattern and the empty text. last holds
    // the words of exactly the previous length, and each round appends one letter to them. For
    // "ab%" and length 4 that gives 1 + 3 + 9 + 27 + 81 = 121 words.
    QStringList words{QString()};
    QStringList last{QString()};
    for (int length = 1; length <= maxLength; ++length) {
        QStringList next;
        for (const QString& word : last)
            for (const QChar c : alphabet) next << word + c;
        words += next;
        last = next;
    }
    return words;
}

TEST(CaseFolding, LikeAgreesWithTheBacktrackingMatcherOnEveryShortPattern) {
    // Five letters up to length 5 give 3906 patterns. With 121 texts and three escapes that is
    // about 1.4 million comparisons, so a longer word or a larger alphabet quickly makes the test
    // slow.
    const QStringList patterns = Words(QStringLiteral("ab%_\\"), 5);
    const QStringList texts = Words(QStringLiteral("ab%"), 4);
    // QChar() is NUL, which occurs in none of these words, so the backslash is then an ordinary
    // letter. With "%" as escape the wildcard itself changes its meaning.
    for (const QChar escape : {QChar(), QChar(u'\\'), QChar(u'%')}) {
        for (const QString& pattern : patterns) {
            for (const QString& text : texts) {
                // ASSERT ends the test at the first difference; EXPECT could print a message for
                // each of the many pairs.
                ASSERT_EQ(LikeMatch(pattern, text, escape),
                          test::BacktrackingLikeMatch(pattern, text, escape))
                    << pattern.toStdString() << " ~ " << text.toStdString() << " escape "
                    << int(escape.unicode());
            }
        }
    }
}

// The path for UTF-8 texts of ASCII alone must answer as the general one does, also where a text beyond
// ASCII folds into ASCII (the Kelvin sign is "k", "ß" is "ss").
TEST(CaseFolding, LikeOnUtf8AgreesWithTheGeneralMatcher) {
    const QStringList patterns = Words(QStringLiteral("aK%_\\"), 4);
    QStringList texts = Words(QStringLiteral("Ak%"), 3);
    texts << QStringLiteral("\u212Aa") << QStringLiteral("stra\u00DFe") << QStringLiteral("\u00C4RGER");
    // "K" as escape is a letter that also occurs in the patterns and has a lower-case partner in
    // the texts, so folding and escape detection meet in the same character.
    for (const QChar escape : {QChar(), QChar(u'\\'), QChar(u'K')}) {
        for (const QString& pattern : patterns) {
            const QByteArray p = pattern.toUtf8();
            for (const QString& text : texts) {
                const QByteArray t = text.toUtf8();
                ASSERT_EQ(LikeMatchUtf8(p.constData(), int(p.size()), t.constData(), int(t.size()), escape),
                          LikeMatch(pattern, text, escape))
                    << pattern.toStdString() << " ~ " << text.toStdString();
            }
        }
    }
    // The pattern is plain ASCII but the text is not: the Kelvin sign takes three bytes and still
    // has to match "k". The shortcut for ASCII therefore can't be chosen from the pattern alone.
    const QByteArray kelvin = QStringLiteral("%k").toUtf8();
    const QByteArray text = QStringLiteral("10 \u212A").toUtf8();
    EXPECT_TRUE(LikeMatchUtf8(kelvin.constData(), int(kelvin.size()), text.constData(), int(text.size())));
}

// The prepared pattern answers on raw UTF-8 bytes as the general matcher on the decoded text: texts of
// ASCII alone and others with the same pattern, letters that fold into ASCII, "_" on characters of several
// bytes or two UTF-16 units, escapes at the end, NUL inside, bytes that are not UTF-8 and texts longer than
// the buffer on the stack.
TEST(CaseFolding, PreparedLikeAnswersAsTheGeneralMatcher) {
    // Both long texts have 606 bytes: 600 times "a", or 300 times the two-byte "ä", followed by
    // six ASCII characters. The part that decides the match lies at the very end.
    const QByteArray longAscii = QByteArray(600, 'a') + "Bern 1";
    QByteArray longUmlauts;
    for (int i = 0; i < 300; ++i) longUmlauts += "\xC3\xA4";
    longUmlauts += "BERN 1";
    // Texts are QByteArray because some contain NUL and need an explicit length. Literals are
    // split after an escape such as "\x9F" when the next letter is a hex digit, since "\x" would
    // otherwise swallow the "e" of "Straße".
    const struct {
        QByteArray pattern;
        // 0 stands for no escape. The escape is recognised after folding: with 'k', a Kelvin sign
        // before "%" makes it a literal percent sign, so the pattern matches "%" but not "k%". An
        // escape at the end of a pattern stands for itself.
        char escape;
        QByteArray text;
        int matches;  // -1: whatever the general matcher says (text not UTF-8)
    } cases[] = {
        {"%bern 1%", 0, "Zug, BERN 12", 1},
        {"%bern 1%", 0, "\xC3\xA4rmel, BERN 12", 1},
        {"%bern 1%", 0, "\xC3\xA4rmel, BERN 2", 0},
        {"%\xC3\x84RGER%", '\\',
         "gro\xC3\x9F"
         "er \xC3\xA4rger",
         1},
        {"%\xC3\x84RGER%", '\\', "grosser aerger", 0},
        {"%\xC3\xA4%", 0, "haus", 0},
        {"%\xC5\xA0%", 0, "haus", 0},
        {"%k", 0, "10 \xE2\x84\xAA", 1},
        {"\xE2\x84\xAA", 0, "K", 1},
        {"\xE2\x84\xAA%", 'k', "%", 1},
        {"\xE2\x84\xAA%", 'k', "k%", 0},
        {"stra\xC3\x9F"
         "e",
         0, "STRASSE", 1},
        {"%\xE1\xBA\x9E%", 0,
         "Stra\xC3\x9F"
         "e",
         1},
        {"m_ller", 0, "M\xC3\x9CLLER", 1},
        // "ß" is "ss": two characters to "_".
        {"_", 0, "\xC3\x9F", 0},
        {"__", 0, "\xC3\x9F", 1},
        {"_", 0, "\xF0\x9F\x98\x80", 0},
        {"__", 0, "\xF0\x9F\x98\x80", 1},
        {"_\xE6\x9C\xAC", 0, "\xE6\x97\xA5\xE6\x9C\xAC", 1},
        {"abc\\", '\\', "ABC\\", 1},
        {"abc\\", '\\', "abc", 0},
        {"%\\", '\\', "\xC3\xA4\\", 1},
        {"", 0, "", 1},
        {"", 0, "a", 0},
        {"", 0, "\xC3\xA4", 0},
        {"%", 0, "", 1},
        {QByteArray("a_b"), 0, QByteArray("A\0B", 3), 1},
        {QByteArray("%b"), 0, QByteArray("\xC3\xA4\0b", 4), 1},
        {QByteArray("\xC3\x84_B"), 0, QByteArray("\xC3\xA4\0b", 4), 1},
        {QByteArray("ab"), 0, QByteArray("a\0b", 3), 0},
        {"%bern 1", 0, longAscii, 1},
        {"%\xC3\xA4\xC3\xA4%bern _", 0, longUmlauts, 1},
        {"%bern 2", 0, longUmlauts, 0},
        {"_", 0, "\xC3", -1},
        {"_(a", 0, "\xC3(A", -1},
        {"%", 0, "\xFF\xFE", -1},
        {"__", 0, "\xC0\x80", -1},
        {"_", 0, "\xED\xA0\x80", -1},
        {"_a", 0,
         "\xEF\xBB\xBF"
         "a",
         -1},
    };
    for (const auto& c : cases) {
        const QChar escape = c.escape ? QChar(QLatin1Char(c.escape)) : QChar();
        const bool general = LikeMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text), escape);
        const bool prepared = CLikePattern(c.pattern.constData(), int(c.pattern.size()), escape)
                                  .Matches(c.text.constData(), int(c.text.size()));
        EXPECT_EQ(prepared, general) << c.pattern.toStdString() << " ~ " << c.text.toHex().toStdString();
        // Agreement alone would miss an error that both matchers share, so texts with a known
        // answer are also checked against the table.
        if (c.matches >= 0) {
            EXPECT_EQ(prepared, c.matches == 1) << c.pattern.toStdString() << " ~ " << c.text.toStdString();
        }
    }
}

// In a statement a constant pattern is prepared once for all rows: the rows' texts switch between ASCII
// and others, and an escape that differs from row to row is taken row by row.
TEST(CaseFolding, LikeInSqliteAnswersEveryRow) {
    // CREATE TABLE has no IF NOT EXISTS, so the database must not already contain t from an
    // earlier run.
    CSqliteDatabase db(test::TestHome() + QStringLiteral("/like.db"),
                       CSqliteDatabase::OpenMode::ReadWriteCreate);
    db.Exec(QStringLiteral(
        "CREATE TABLE t (n INTEGER, text TEXT, mark TEXT);"
        "INSERT INTO t VALUES (1, '50% RABATT', '\\'), (2, 'Ärger 50%', '\\'), (3, '500 Rabatt', '\\'),"
        "(4, '50\\ Rabatt', '!'), (5, '50% Rabatt', '!'), (6, 'Öl 50\\', '!'), (7, NULL, '\\');"));
    // The meaning of the first pattern depends on mark. With "\" it looks for "50%", with "!" the
    // backslash is an ordinary character and it looks for "50\". Hence row 4 matches and row 5,
    // which contains "50%", does not.
    auto select = db.Prepare(
        QStringLiteral("SELECT n, text LIKE '%50\\%%' ESCAPE mark, text LIKE '%ä%' FROM t ORDER BY n"));
    QStringList rows;
    while (select.Step())
        rows << QStringLiteral("%1:%2%3").arg(select.ColumnText(0), select.ColumnText(1),
                                              select.ColumnText(2));
    // Row 7 is NULL, so both LIKE results are NULL and read as empty text. In the query after this
    // one group_concat leaves that row out, which is why seven rows give six digits.
    EXPECT_EQ(rows, QStringList({"1:10", "2:11", "3:00", "4:10", "5:00", "6:10", "7:"}));
    // A pattern that changes from row to row is prepared for each.
    EXPECT_EQ(
        db.QueryValue(QStringLiteral("SELECT group_concat(text LIKE p, '') FROM (SELECT text, CASE n % 2 "
                                     "WHEN 1 THEN '%50%' ELSE '%ä%' END AS p FROM t ORDER BY n)"))
            .toString(),
        QStringLiteral("111010"));
    // ESCAPE takes exactly one character; two or none must fail the statement instead of being cut
    // short or ignored.
    EXPECT_THROW(db.QueryValue(QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE 'ab'")), CDbException);
    EXPECT_THROW(db.QueryValue(QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE ''")), CDbException);
}

TEST(CaseFolding, SearchFoldingFoldsAsLikeDoes) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {{"", ""},
                 {"Haus 12-B", "haus 12-b"},
                 {"\xC3\x84RGER", "\xC3\xA4rger"},
                 {"STRA\xC3\x9F"
                  "E",
                  "strasse"},
                 {"STRA\xE1\xBA\x9E"
                  "E",
                  "strasse"},
                 {"\xE2\x84\xAA", "k"}};
    // The folded text can be shorter in bytes than its source: the three-byte "ẞ" becomes "ss" and
    // the three-byte Kelvin sign becomes "k". Umlauts keep their dots, so "Ä" becomes "ä" and not
    // "a".
    for (const auto& c : cases) {
        const QByteArray text(c.text);
        EXPECT_EQ(FoldForSearchUtf8(text.constData(), int(text.size())), QByteArray(c.folded)) << c.text;
    }
}

// For six times "%a" before "%b", a matcher that tries each placement has about 50 million ways to
// pick six of the 60 letters before it can say no; for eight it has over 2.5 billion.
TEST(CaseFolding, LikeAnswersPatternsThatMadeTheOldMatcherBacktrack) {
    const QString as(60, QLatin1Char('a'));
    const struct {
        QString pattern;
        QString text;
        bool matches;
    } cases[] = {
        {QStringLiteral("%a%a%a%a%a%a%b"), as, false},
        {QStringLiteral("%a%a%a%a%a%a%a%a%b"), as, false},
        {QStringLiteral("%a%a%a%a%a%a%a%a%b"), as + QStringLiteral("b"), true},
        {QStringLiteral("%a_a%_%a%a%a%a%a%a"), as, true},
    };
    for (const auto& c : cases) EXPECT_EQ(LikeMatch(c.pattern, c.text), c.matches) << c.pattern.toStdString();
}

TEST(CaseFolding, JetPatternsBecomeEscapedSqlPatterns) {
    EXPECT_EQ(JetLikeToSqlLike(QStringLiteral("*Haus?")), QStringLiteral("%Haus_"));
    // Characters that are wildcards in SQL but plain text in the Jet pattern get a backslash, and
    // so does the backslash itself. The result is thus valid only in a LIKE with "\" as escape, as
    // the SQLite test below uses it.
    EXPECT_EQ(JetLikeToSqlLike(QStringLiteral("100%_a\\b")), QStringLiteral("100\\%\\_a\\\\b"));
    EXPECT_EQ(EscapeLikeText(QStringLiteral("a%b_c")), QStringLiteral("a\\%b\\_c"));
}

// The collation compares UTF-8 (and the list sorts compare UTF-16) without building keys where they can;
// stored indexes depend on the order, so both must answer exactly as the key comparison on every text,
// including those they hand on.
TEST(CaseFolding, ByteComparisonAgreesWithTheKeyComparison) {
    // The pieces are chosen to collide when joined: "a" followed by U+0308 stands beside the
    // single character "ä", "ß" beside "ss", and the emoji needs two UTF-16 units.
    const QStringList pieces = {"a",      "A",      "b", "Z",      "z",      "0",      "9", " ", "_", "-",
                                ".",      "ä",      "Ä", "ö",      "Ö",      "ü",      "Ü", "ß", "ẞ", "ss",
                                "SS",     "é",      "È", "ê",      "ç",      "ñ",      "å", "ø", "æ", "Œ",
                                "\u0308", "\u0301", "Σ", "σ",      "ς",      "Ж",      "ж", "İ", "ı", "ǅ",
                                "ﬁ",      "東",     "😀", "\u00A0", "\u1E9E", "\u0345", "ά", "ᾳ", "Ω", "Å"};
    std::vector<QString> alphabet;
    for (const QString& piece : pieces) {
        alphabet.push_back(piece.startsWith("\\u") ? QString(QChar(piece.mid(2).toUShort(nullptr, 16)))
                                                   : piece);
    }
    // The fixed seed repeats the same texts in each run, so a failure can be reproduced. Taking
    // the remainder instead of a library distribution keeps them the same across standard
    // libraries too.
    std::mt19937 random(42);
    const auto randomText = [&] {
        QString text;
        const int length = static_cast<int>(random() % 6);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        return text;
    };
    // These comparisons are held to the direction alone, so their results are reduced to -1, 0 or
    // 1 first.
    const auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    for (int round = 0; round < 20000; ++round) {
        const QString a = randomText();
        // Two random texts are rarely equal apart from case. Every fourth round therefore compares
        // a text with its own upper-case form, which exercises ties and late differences.
        const QString b = round % 4 == 0 ? a.toUpper() : randomText();
        const QByteArray ua = a.toUtf8();
        const QByteArray ub = b.toUtf8();
        const int expected = sign(CompareCaseFoldedKeys(a, b));
        ASSERT_EQ(sign(CompareCaseFoldedUtf8(ua.constData(), static_cast<int>(ua.size()), ub.constData(),
                                             static_cast<int>(ub.size()))),
                  expected)
            << a.toStdString() << " vs " << b.toStdString();
        ASSERT_EQ(sign(CompareCaseFolded(a, b)), expected) << a.toStdString() << " vs " << b.toStdString();
    }
    // Bytes that are not UTF-8 compare as their replacement characters do.
    const QByteArray broken(
        "\xC3"
        "(a",
        3);
    // 0xC3 announces a second byte, but "(" can't be one. fromUtf8 puts a replacement character in
    // its place, and the byte comparison must arrive at the same order without that conversion.
    EXPECT_EQ(sign(CompareCaseFoldedUtf8(broken.constData(), 3, "b", 1)),
              sign(CompareCaseFoldedKeys(QString::fromUtf8(broken), QStringLiteral("b"))));
    // Lone surrogates in UTF-16 are handed on to the key comparison.
    const QString lone = QString(QChar(0xD800)) + QStringLiteral("a");
    // A lone surrogate has no valid UTF-8 form, so this case is put to the UTF-16 comparison
    // alone.
    EXPECT_EQ(sign(CompareCaseFolded(lone, QStringLiteral("b"))),
              sign(CompareCaseFoldedKeys(lone, QStringLiteral("b"))));
}

TEST(CaseFolding, CollationAndLikeWorkInsideSqlite) {
    CSqliteDatabase db(test::TestHome() + QStringLiteral("/fold.db"),
                       CSqliteDatabase::OpenMode::ReadWriteCreate);
    db.Exec(
        QStringLiteral("CREATE TABLE t (name TEXT COLLATE ZVNOCASE);"
                       "CREATE UNIQUE INDEX KeyName ON t(name);"
                       "INSERT INTO t VALUES ('Zebra'), ('Äpfel'), ('apfel'), ('Birne');"));
    // "äPFEL" equals the stored "Äpfel" under the collation, so the unique index refuses it, while
    // "apfel" and "Äpfel" were accepted side by side.
    EXPECT_THROW(db.Exec(QStringLiteral("INSERT INTO t VALUES ('äPFEL')")), CDbException);

    auto select = db.Prepare(QStringLiteral("SELECT name FROM t ORDER BY name"));
    QStringList order;
    while (select.Step()) order << select.ColumnText(0);
    EXPECT_EQ(order, (QStringList{QStringLiteral("apfel"), QStringLiteral("Äpfel"), QStringLiteral("Birne"),
                                  QStringLiteral("Zebra")}));

    // The comparison takes the collation from the column, so "ÄPFEL" finds "Äpfel" and not
    // "apfel".
    auto seek = db.Prepare(QStringLiteral("SELECT count(*) FROM t WHERE name = ?"));
    seek.BindText(1, QStringLiteral("ÄPFEL"));
    ASSERT_TRUE(seek.Step());
    EXPECT_EQ(seek.ColumnInt(0), 1);

    auto like = db.Prepare(QStringLiteral("SELECT count(*) FROM t WHERE name LIKE ? ESCAPE '\\'"));
    // The pattern becomes "äp%". LIKE ignores case but not the umlaut, so it counts "Äpfel" and
    // leaves out "apfel".
    like.BindText(1, JetLikeToSqlLike(QStringLiteral("äp*")));
    ASSERT_TRUE(like.Step());
    EXPECT_EQ(like.ColumnInt(0), 1);
}

// The stock sqlite3 tool sorts, searches and writes an archive after loading the extension beside the
// programs, in the same order as the programs.
TEST(CaseFolding, StockSqliteToolLoadsTheExtension) {
    const QString path = test::TestHome() + QStringLiteral("/tool.db");
    {
        // The inner block ends this database object before the tool opens and writes the same
        // file.
        CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadWriteCreate);
        db.Exec(
            QStringLiteral("CREATE TABLE t (name TEXT COLLATE ZVNOCASE);"
                           "CREATE UNIQUE INDEX KeyName ON t(name);"
                           "INSERT INTO t VALUES ('Zürich'), ('Äpfel'), ('apfel'), ('Birne');"));
    }
    QProcess tool;
    // The extension is loaded through -cmd, which runs before the SQL argument; without it the
    // tool doesn't know ZVNOCASE and can't write to the index. "BIRNE" equals "Birne" and is
    // ignored, so five names remain. SQLite's built-in LIKE folds ASCII alone and would not find
    // "Zürich" with "%Ü%".
    tool.start(
        QStringLiteral("sqlite3"),
        {QStringLiteral("-cmd"), QStringLiteral(".load %1").arg(QStringLiteral(ZV_COLLATION_EXTENSION)), path,
         QStringLiteral(
             "INSERT INTO t VALUES ('zebra'); INSERT OR IGNORE INTO t VALUES ('BIRNE');"
             "SELECT group_concat(name, ',') FROM (SELECT name FROM t ORDER BY name);"
             "SELECT count(*) FROM t WHERE name LIKE 'äP%';"
             "SELECT group_concat(name LIKE '%Ü%', '') FROM (SELECT name FROM t ORDER BY name);")});
    // This also fails when sqlite3 can't be started, so the tool has to be on the search path of
    // the machine running the tests.
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()),
              QStringLiteral("apfel,Äpfel,Birne,zebra,Zürich\n1\n00001\n"));

    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadWrite);
    // The check walks the index with the collation of the programs. Had the extension placed
    // "zebra" by a different order, it would report the index entry instead of "ok".
    auto check = db.Prepare(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(check.ColumnText(0), QStringLiteral("ok"));
}

}  // namespace
}  // namespace zv
