// The viewer's quick search over the export of 100,000 pictures that bench_viewer_start uses: one term
// and twenty terms ("ODER"), run by the frame as after the dialog's OK, against a plain loop over the
// same records in plain structs (the five texts upper-cased, each word looked for in them and as a
// keyword name). Prints "RATIO viewer_quick_search_<n> <ours/reference>", the worse of the two as
// "RATIO viewer_quick_search", and the longest gap of a 10 ms timer during the search as
// "STALL_MS viewer_quick_search_<n>"; fails when the marked pictures differ.
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchHome.h"
#include "BenchSize.h"
#include "BenchTiming.h"
#include "CDataBild.h"
#include "CDataLnkBildStichwort.h"
#include "CDataStichwort.h"
#include "CMainFrame.h"
#include "CSettingsStore.h"
#include "StallMeter.h"
#include "ViewerBenchExport.h"

using namespace zv;

namespace {

const int kRuns = zv::bench::Sized(3, 1);

struct PlainPicture {
    QString texts[5];
    std::vector<int> keywords;
};

struct PlainData {
    std::vector<PlainPicture> pictures;
    QHash<QString, int> keywordByName;
};

PlainData CopyRecords(const viewer::CZvData& data) {
    PlainData plain;
    for (const T_ONode* node = data.GetPictures().GetHead(); node; node = node->GetNext()) {
        const auto* picture = static_cast<const CDataBild*>(node);
        PlainPicture copy{{picture->GetDescription(), picture->GetTitle(), picture->GetPlace(),
                           picture->GetDatum(), picture->GetNummer()},
                          {}};
        for (const CDataLnkBildStichwort* link = picture->GetFirstLink();
             link && link->GetBildNr() == picture->GetNr(); link = link->Next())
            copy.keywords.push_back(link->GetStichwortNr());
        plain.pictures.push_back(std::move(copy));
    }
    for (const T_ONode* node = data.GetData().keywords.GetHead(); node; node = node->GetNext()) {
        const auto* keyword = static_cast<const CDataStichwort*>(node);
        plain.keywordByName.insert(keyword->GetName(), keyword->GetNr());
    }
    return plain;
}

// The reference: every picture's texts upper-cased, then the whole text and each word ("ODER").
std::vector<int> PlainSearch(const PlainData& data, const QString& text) {
    const QString whole = text.trimmed().toUpper();
    const QStringList words = whole.split(QLatin1Char(' '));
    std::vector<int> marks;
    marks.reserve(data.pictures.size());
    for (const PlainPicture& picture : data.pictures) {
        QString upper[5];
        for (int i = 0; i < 5; ++i) upper[i] = picture.texts[i].toUpper();
        const auto matches = [&](const QString& word) {
            const int keyword = data.keywordByName.value(word, -1);
            if (keyword >= 0 && std::find(picture.keywords.begin(), picture.keywords.end(), keyword) !=
                                    picture.keywords.end())
                return true;
            return std::any_of(std::begin(upper), std::end(upper),
                               [&word](const QString& t) { return t.contains(word); });
        };
        marks.push_back(matches(whole) || std::any_of(words.begin(), words.end(), matches) ? 1 : 0);
    }
    return marks;
}

std::vector<int> Marks(const viewer::CZvData& data) {
    std::vector<int> marks;
    for (const T_ONode* node = data.GetPictures().GetHead(); node; node = node->GetNext())
        marks.push_back(static_cast<const CDataBild*>(node)->GetMark() != 0 ? 1 : 0);
    return marks;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::BenchHome home;
    QApplication application(argc, argv);
    const QString folder = home.FilePath(QStringLiteral("export"));
    QDir().mkpath(folder);
    bench::WriteViewerBenchExport(folder);
    CSettingsStore store(QStringLiteral("ZvView"));
    viewer::CMainFrame frame(store, folder);
    frame.resize(1000, 700);
    frame.show();
    bench::RunEventLoop(300);
    const PlainData plain = CopyRecords(frame.Data());

    // Twenty words within the text's 100 characters: nineteen found nowhere, then the numbers 4700 to 4799,
    // so that nearly every picture is tested against every word.
    QStringList twenty;
    for (int i = 1; i <= 19; ++i) twenty << QStringLiteral("qx%1").arg(i, 2, 10, QLatin1Char('0'));
    twenty << QStringLiteral("-0047");
    const struct {
        int terms;
        QString text;
        int hits;
    } queries[] = {{1, QStringLiteral("zv-004711"), 1}, {20, twenty.join(QLatin1Char(' ')), 100}};
    double worst = 0;
    for (const auto& query : queries) {
        viewer::COptions& options = frame.Data().GetOptions();
        options.SetSearchText(query.text);
        options.SetRelation(1);
        options.SetUseResult(0);
        double ours = 1e300;
        double reference = 1e300;
        double stall = 0;
        std::vector<int> expected;
        for (int run = 0; run < kRuns; ++run) {
            bench::StallMeter meter;
            meter.Start();
            ours = std::min(ours, bench::TimeMs([&] { frame.RunQuickSearch(); }));
            stall = std::max(stall, meter.StopMs());
            reference =
                std::min(reference, bench::TimeMs([&] { expected = PlainSearch(plain, query.text); }));
        }
        const std::vector<int> marks = Marks(frame.Data());
        const auto hits = std::count(marks.begin(), marks.end(), 1);
        if (marks != expected || hits != query.hits) {
            std::fprintf(stderr, "search and reference differ for %d terms: %td hits\n", query.terms, hits);
            return 1;
        }
        std::printf("%d term(s): quick search %.0f ms, plain loop %.0f ms\n", query.terms, ours, reference);
        std::printf("RATIO viewer_quick_search_%d %.2f\n", query.terms, ours / reference);
        std::printf("STALL_MS viewer_quick_search_%d %.0f\n", query.terms, stall);
        worst = std::max(worst, ours / reference);
    }
    std::printf("RATIO viewer_quick_search %.2f\n", worst);
    return 0;
}
