// Importing a menu from a 1 MB page (a 99-button design among ordinary page content), next to
// loading the same design from its project file; and the import of pages that grow in the ways
// that could make a reader slow (an unterminated comment, thousands of applets, nested unclosed
// applets), whose times must grow linearly. Prints the ratio at the end.
#include "bench/BigDesign.h"
#include "document/ProjectFile.h"
#include "document/ProjectFileWriter.h"
#include "publish/AppletElements.h"
#include "publish/HtmlFragment.h"
#include "publish/ImportHtml.h"
#include "publish/ScriptLine.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Blocks of page content: one dense with tags (a tag every 20 bytes or so), one mostly prose.
const QByteArray TagBlock =
    "<div class=\"news\"><h2>Item</h2><p>Some text with <a href=\"news.html?id=1&amp;x=2\">a link</a> "
    "and <b>bold</b> words, &copy; 2001.</p>\r\n<table><tr><td>cell</td><td>cell</td></tr></table>\r\n"
    "<script>var n = 1; if (n < 2) { document.title = '<b>'; }</script>\r\n"
    "<!-- counter: <img src=\"count.gif\"> -->\r\n</div>\r\n";
const QByteArray TextBlock =
    "<p>Our club meets every second Tuesday of the month in the hall behind the old station. Members "
    "bring their own tools; tea and biscuits are on the house. New members are always welcome, and the "
    "first evening is free. Read the <a href=\"minutes.html\">minutes of the last meeting</a> for what "
    "we talked about, or write to the secretary if you have a question about the next outing.</p>\r\n";

QByteArray pageAround(const QByteArray& fragment, qsizetype size, const QByteArray& block)
{
    QByteArray page = "<!DOCTYPE html>\r\n<html><head><title>Old site</title></head><body>\r\n";
    const qsizetype half = (size - fragment.size()) / 2;
    while (page.size() < half)
        page += block;
    page += fragment + "\r\n";
    while (page.size() < size)
        page += block;
    return page + "</body></html>\r\n";
}

struct Files {
    Files()
    {
        overrideAppendScriptLine(true);
        form = bigDesign();
        form->SetaltHTML(QStringLiteral("<P>This menu needs Java or the menu script.</P>"));
        const QByteArray fragment = BuildHtml(*form).join(QStringLiteral("\r\n")).toUtf8();
        projectPath = dir.filePath("design.qmf");
        writeProjectFile(*form, projectPath);
        page = pageAround(fragment, 1024 * 1024, TagBlock);
        pagePath = dir.filePath("page.html");
        textPagePath = dir.filePath("text.html");
        QFile f(pagePath);
        f.open(QIODevice::WriteOnly);
        f.write(page);
        textPage = pageAround(fragment, 1024 * 1024, TextBlock);
        QFile t(textPagePath);
        t.open(QIODevice::WriteOnly);
        t.write(textPage);
        projectBytes = QFile(projectPath).size();
    }
    QTemporaryDir dir;
    std::unique_ptr<TTazuForm> form;
    QString projectPath;
    QString pagePath;
    QString textPagePath;
    QByteArray page;
    QByteArray textPage;
    qint64 projectBytes = 0;
};

Files& files()
{
    static Files f;
    return f;
}

// range(0): 0 the page dense with tags, 1 the page of prose.
void ImportPage(benchmark::State& state)
{
    TImportOptions options;
    options.pagePath = state.range(0) == 0 ? files().pagePath : files().textPagePath;
    for (auto _ : state) {
        TImportResult r = TImportHtml::fromFile(options);
        if (!r.form || r.form->buttonCount() != TTazuForm::MaxButtons)
            state.SkipWithError("the menu did not import");
        benchmark::DoNotOptimize(r.form.get());
    }
    state.SetBytesProcessed(state.iterations() *
                            (state.range(0) == 0 ? files().page.size() : files().textPage.size()));
}

// Only finding the applet and param elements of the page, which is what grows with the page.
void FindElements(benchmark::State& state)
{
    const QByteArray& page = state.range(0) == 0 ? files().page : files().textPage;
    for (auto _ : state) {
        TAppletElements elements(page);
        if (elements.params.size() < std::size_t(TTazuForm::MaxButtons))
            state.SkipWithError("the menu was not found");
        benchmark::DoNotOptimize(elements.params.data());
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

// Describing every menu of a page of 50 menus (6.5 MB), as Open Web Page does before it asks
// which one: range(0) 0 imports each menu from the page's bytes (the page read 50 times), 1 reads
// the page once for all of them.
void DescribeMenus(benchmark::State& state)
{
    static const QByteArray page = [] {
        const QByteArray fragment = BuildHtml(*files().form).join(QStringLiteral("\r\n")).toUtf8();
        QByteArray p;
        for (int menu = 0; menu < 50; ++menu) {
            for (int block = 0; block < 500; ++block)
                p += TagBlock.left(120);
            p += fragment;
        }
        return p;
    }();
    for (auto _ : state) {
        int described = 0;
        if (state.range(0) == 0) {
            for (int menu = 0; menu < 50; ++menu) {
                TImportOptions options;
                options.menu = menu;
                described += TImportHtml::fromBytes(page, options).form ? 1 : 0;
            }
        } else {
            const TPageMenus menus(page, {});
            for (int menu = 0; menu < menus.count(); ++menu)
                described += menus.menu(menu).form ? 1 : 0;
        }
        if (described != 50)
            state.SkipWithError("the menus did not import");
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

void LoadProject(benchmark::State& state)
{
    for (auto _ : state) {
        TProjectReadResult r = readProjectFile(files().projectPath);
        if (!r.form)
            state.SkipWithError("the design did not load");
        benchmark::DoNotOptimize(r.form.get());
    }
    state.SetBytesProcessed(state.iterations() * files().projectBytes);
}

// Pages of n bytes that hold no menu a browser would run, or very many.
QByteArray hostilePage(int kind, qsizetype n)
{
    QByteArray page;
    switch (kind) {
    case 0: // everything after the start is one unterminated comment
        page = "<p>x</p><!-- ";
        while (page.size() < n)
            page += "<APPLET CODE=\"tazubutton.class\"><PARAM NAME=\"0\" VALUE=\"1|2|3\"> - -- -!> ";
        break;
    case 1: // thousands of small menus
        while (page.size() < n)
            page += "<APPLET CODE=tazubutton.class WIDTH=10 HEIGHT=10><PARAM NAME=GENERAL "
                    "VALUE=\"0|10\"></APPLET>\n";
        break;
    case 2: // applets opened inside each other and never closed, each with a PARAM
        while (page.size() < n)
            page += "<applet code=tazubutton.class><param name=\"0\" value=\"1|2\">";
        break;
    case 3: // an unterminated script whose text keeps opening and escaping
        page = "<script>";
        while (page.size() < n)
            page += "<!--<script>x</script>--><APPLET CODE=tazubutton.class>";
        break;
    }
    return page;
}

void ImportHostile(benchmark::State& state)
{
    const QByteArray page = hostilePage(int(state.range(0)), state.range(1));
    for (auto _ : state) {
        TImportResult r = TImportHtml::fromBytes(page);
        benchmark::DoNotOptimize(r.form.get());
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

BENCHMARK(ImportPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindElements)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(DescribeMenus)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadProject)->Unit(benchmark::kMicrosecond);
BENCHMARK(ImportHostile)
    ->ArgsProduct({{0, 1, 2, 3}, {1 << 20, 8 << 20}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.iterations > 0) {
                seconds[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
                cpu[r.benchmark_name()] = r.cpu_accumulated_time / double(r.iterations);
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> cpu;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("page: %lld bytes, project file: %lld bytes, %d buttons\n",
                static_cast<long long>(files().page.size()), static_cast<long long>(files().projectBytes),
                files().form->buttonCount());
    for (auto [kind, times] : {std::pair{"wall time", &reporter.seconds}, {"cpu time", &reporter.cpu}})
        for (auto [name, what] :
             {std::pair{"ImportPage/0", "page dense with tags"}, {"ImportPage/1", "page of prose"}})
            if (times->count(name) && times->count("LoadProject") && (*times)["LoadProject"] > 0)
                std::printf(
                    "%s: import from the %s %.1f us, project load %.1f us, ratio %.2f (target: within 2)\n",
                    kind, what, (*times)[name] * 1e6, (*times)["LoadProject"] * 1e6,
                    (*times)[name] / (*times)["LoadProject"]);
    for (int kind = 0; kind < 4; ++kind) {
        const std::string small =
            "ImportHostile/" + std::to_string(kind) + "/" + std::to_string(1 << 20) + "/iterations:3";
        const std::string large =
            "ImportHostile/" + std::to_string(kind) + "/" + std::to_string(8 << 20) + "/iterations:3";
        if (reporter.cpu.count(small) && reporter.cpu.count(large) && reporter.cpu[small] > 0)
            std::printf("hostile page %d: 8 MB takes %.1f times the CPU time of 1 MB (linear: about 8)\n",
                        kind, reporter.cpu[large] / reporter.cpu[small]);
    }
    benchmark::Shutdown();
    return 0;
}
