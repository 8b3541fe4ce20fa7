// The description-page viewer with pages built to be costly, each within the 1 MiB that a page
// may have (and pages of text of 256 KiB, and ordinary ones): the processor time that showing one takes (reading it within its bounds, its layout at
// the window's size, the first painting) and then widening the window by 100 pixels (a new layout
// and painting), and the peak memory it adds. Run under an X server:
//   tests/support/with-x build/bench/bench_page_layout
#include "Memory.h"
#include "OneShot.h"
#include "Settle.h"
#include "framework/HTMLViewer.h"
#include "framework/PageBounds.h"
#include "support/Pages.h"
#include "update/DownloadCURL.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The page: a head with its title, the start of the body, then the body's pieces repeated until
// the next would pass 1 MiB.
std::string page(const std::string& piece, const std::string& start = {}, const std::string& head = {})
{
    // The page is filled up to DownloadCURL::kMaxPageBytes, the same limit that showPage checks
    // the built page against. The head goes into pageStart, the start follows it once, and
    // kPageEnd closes the page.
    return testx::filled(testx::pageStart(head) + start, piece, testx::kPageEnd, DownloadCURL::kMaxPageBytes);
}

// The same within 256 KiB, the start and the end given.
std::string page256(const std::string& start, const std::string& piece, const std::string& end)
{
    // Here the given end is placed before kPageEnd, and 256 KiB is the bound passed to filled
    // instead of the page limit.
    return testx::filled(testx::pageStart() + start, piece, end + testx::kPageEnd, 256 * 1024);
}

void showPage(benchmark::State& state, const std::function<std::string()>& make)
{
    // The page is built once, before the loop, so its making is never timed.
    const std::string built = make();
    // A page over the limit is skipped with an error rather than measured.
    if (built.size() > size_t(DownloadCURL::kMaxPageBytes)) {
        state.SkipWithError("the page is larger than 1 MiB");
        return;
    }
    const QString html = QString::fromStdString(built);
    for (auto _ : state) {
        // Each iteration gets a fresh window and viewer, so no layout carries over. The viewer is
        // a child of window and is deleted with it when the iteration ends.
        QWidget window;
        // The window starts at 576 x 240 with the viewer at 536 x 139. The resize below widens
        // both by 100 pixels.
        window.resize(576, 240);
        auto* viewer = new fw::HTMLViewer(&window, QStringLiteral("HTMLViewer1"));
        viewer->setGeometry(20, 14, 536, 139);
        window.show();
        // The empty window is shown and settled before the measures, so its own first showing is
        // not counted.
        settle(100);
        // The peak is reset and the baseline read after settling, so peak_MB_above counts only
        // what the page adds.
        resetPeakResident();
        const double before = statusKb("VmRSS");
        const double start = processCpuMs();
        // Loading, a forced repaint and one pass of the event loop make up the showing, and shown
        // marks where it ends.
        viewer->LoadPage(html, QStringLiteral("page"));
        viewer->viewport()->repaint();
        QCoreApplication::processEvents();
        const double shown = processCpuMs();
        // The window widens to 676 and the viewer to 636. The event loop runs both before and
        // after the repaint, so the resize is handled and the new layout painted.
        window.resize(676, 240);
        viewer->resize(636, 139);
        QCoreApplication::processEvents();
        viewer->viewport()->repaint();
        QCoreApplication::processEvents();
        // cpu covers showing and widening together.
        const double cpu = processCpuMs() - start;
        state.counters["cpu_ms"] = cpu;
        // resize_ms is only the part after shown, read from one more clock call.
        state.counters["resize_ms"] = processCpuMs() - shown;
        // peak_MB_above is how far the peak resident size, reset before loading, rose above the
        // resident size read then, in MB.
        state.counters["peak_MB_above"] = (statusKb("VmHWM") - before) / 1024.0;
        state.counters["page_kB"] = double(built.size()) / 1024.0;
        // The one-shot registration reports cpu, in seconds, as the benchmark's time.
        state.SetIterationTime(cpu / 1e3);
    }
}

void registerPages()
{
    // Each entry pairs a name with the function that builds its page. The name becomes
    // BM_ShowPage/<name>.
    const struct {
        const char* name;
        std::function<std::string()> make;
    } pages[] = {
        { "tables_20", [] { return testx::nestedPage("<table><tr><td>", "x", "</td></tr></table>", 20); } },
        { "tables_2000", [] { return testx::nestedPage("<table><tr><td>", "x", "</td></tr></table>", 2000); } },
        { "tables_3_repeated",
          [] { return page("<table><tr><td><table><tr><td><table><tr><td>x</td></tr></table></td></tr></table></td></tr></table>"); } },
        { "tables_2_wide",
          [] {
              // One row of 50 cells, each holding a two-cell table, is repeated as the piece
              // inside a single outer table until the limit.
              std::string row = "<tr>";
              for (int i = 0; i < 50; ++i)
                  row += "<td><table><tr><td>x</td><td>y</td></tr></table></td>";
              return page(row + "</tr>", "<table>");
          } },
        { "cells_flat", [] { return page("<td>x", "<table><tr>"); } },
        { "rows_flat", [] { return page("<tr><td>x", "<table>"); } },
        { "lists_20000", [] { return testx::nestedPage("<ul><li>", "x", "</li></ul>", 20000); } },
        { "lists_32_repeated", [] { return page(testx::nested("<ul><li>", "x", "</li></ul>", 32)); } },
        { "bold_unclosed", [] { return page("<b>"); } },
        { "divs_unclosed", [] { return page("<div>x"); } },
        { "paragraphs", [] { return page("<p>hello world</p>"); } },
        { "plain_text", [] { return page("hello world "); } },
        { "one_word", [] { return page("x"); } },
        { "one_line_preformatted", [] { return page("x y ", "<pre>"); } },
        { "letters_between_tags", [] { return page("x<b>y</b>"); } },
        { "combining_marks_one_run", [] { return page("\xcc\x81", "a"); } },
        { "combining_marks_8_a_letter", [] { std::string w = "a"; for (int i = 0; i < 8; ++i) w += "\xcc\x81"; return page(w); } },
        { "combining_marks_as_references", [] { return page("&#x301;", "a"); } },
        { "zero_width_spaces", [] { return page("x\xe2\x80\x8b"); } },
        { "references", [] { return page("&amp;&#x202e;"); } },
        { "empty_unknown_elements", [] { return page("<wbr>x"); } },
        { "pictures", [] { return page("<img>x"); } },
        { "attributes", [] { return page(" a=\"\"", "<p").append(">x"); } },
        { "style_sheet_and_elements",
          [] {
              std::string sheet = "<style>";
              // Rules are added while the sheet is under 4000 bytes, so it ends just past 4000
              // after its last rule.
              for (int i = 0; sheet.size() < 4000; ++i)
                  sheet += "div.c" + std::to_string(i) + " p span { color: red; }\n";
              // The sheet goes into the head. The repeated element is one that the sheet's div.c1
              // rule selects, so every copy is matched against all the rules.
              return page("<div class=c1><p><span>x</span></p></div>", {}, sheet + "</style>");
          } },
        { "style_attributes", [] { return page("<span style=\"color:red;font-size:12px;margin:1px\">x</span>"); } },
        { "huge_lengths",
          [] {
              // Margins, line heights, paddings, widths and spans far larger than the window,
              // repeated up to the limit.
              return page("<p style=\"margin:100000px;line-height:100000px\">x</p><table cellpadding=100000 width=100000000><tr>"
                          "<td colspan=100000 rowspan=100000 height=100000>y</td></tr></table><font size=+1000>z</font>");
          } },
        { "one_cell", [] { return page("hello world ", "<table><tr><td>"); } },
        // Tables whose rows Qt pads to their widest row: a few cells make a large grid.
        { "table_wide_row_then_narrow_rows",
          [] {
              // Built directly without filling: one row of 512 cells, then 512 rows of one cell
              // each.
              return testx::pageStart() + "<table><tr>" + testx::repeated("<td>x</td>", 512) + "</tr>"
                  + testx::repeated("<tr><td>y</td></tr>", 512) + "</table>" + testx::kPageEnd;
          } },
        { "table_spanned_columns_then_spanned_rows",
          [] {
              // One row of 64 cells each spanning 32 columns, then 64 rows of one cell each
              // spanning 32 rows.
              return testx::pageStart() + "<table><tr>" + testx::repeated("<td colspan=32>x</td>", 64) + "</tr>"
                  + testx::repeated("<tr><td rowspan=32>y</td></tr>", 64) + "</table>" + testx::kPageEnd;
          } },
        { "table_grid_256",
          [] {
              // 256 rows of 8 cells, each cell spanning 32 columns. Rows and cells are left
              // unclosed.
              return testx::pageStart() + "<table>" + testx::repeated("<tr>" + testx::repeated("<td colspan=32>x", 8), 256)
                  + "</table>" + testx::kPageEnd;
          } },
        { "tables_wide_repeated",
          [] {
              // The wide-and-tall spans of the tables above, both at once in every cell, with the
              // whole table repeated to the limit.
              return page("<table><tr>" + testx::repeated("<td colspan=32 rowspan=32>x</td>", 64) + "</tr>"
                          + testx::repeated("<tr><td rowspan=32 colspan=32>y</td></tr>", 64) + "</table>");
          } },
        { "tables_in_wide_table_cells",
          [] {
              // A table of one 64-cell row and one 1-cell row is placed in each of 64 cells of an
              // outer row, and that outer table is repeated to the limit.
              const std::string inner = "<table><tr>" + testx::repeated("<td>x", 64) + "</tr><tr><td>y</td></tr></table>";
              return page("<table><tr>" + testx::repeated("<td>" + inner + "</td>", 64) + "</tr></table>");
          } },
    };
    // Text of 256 Ki characters in a grid of about 2,000 cells three tables deep.
    const struct {
        const char* name;
        std::string letters;  // a few letters of the script, with their spaces
    } scripts[] = {
        { "cjk", "\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97\xe7\x9a\x84\xe6\xb5\x8b\xe8\xaf\x95\xe9\xa1\xb5\xe9\x9d\xa2" },
        { "thai", "\xe0\xb8\xa0\xe0\xb8\xb2\xe0\xb8\xa9\xe0\xb8\xb2\xe0\xb9\x84\xe0\xb8\x97\xe0\xb8\xa2 " },
        { "mixed_direction", "abc \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d def \xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a " },
    };
    // The pages built in loops or with captured values. They are registered before the pages in
    // the fixed table.
    std::vector<std::pair<std::string, std::function<std::string()>>> more;
    for (const auto& script : scripts) {
        more.emplace_back(std::string("text_in_tables_3_deep_") + script.name, [letters = script.letters] {
            // perLetters counts UTF-16 units, so the repeat count goes by characters, not bytes.
            // For 12 units, 128 / 12 + 1 = 11 copies, giving 132 units in a cell.
            const qsizetype perLetters = QString::fromStdString(letters).size();
            const std::string cell = "<td>" + testx::repeated(letters, size_t(128 / perLetters + 1)) + "</td>";
            // 10 cells by 200 rows makes the 2,000-cell grid. nested with depth 2 wraps it in two
            // one-cell tables.
            const std::string grid = "<table>" + testx::repeated("<tr>" + testx::repeated(cell, 10) + "</tr>", 200) + "</table>";
            return testx::pageStart() + testx::nested("<table><tr><td>", grid, "</td></tr></table>", 2) + testx::kPageEnd;
        });
    }
    // An ordinary page of release notes: headings, paragraphs, a list and a small table.
    more.emplace_back("ordinary_release_notes", [] {
        // Built directly at its natural size rather than filled to a bound.
        std::string body = "<h1>Vitrascope 2.2</h1><p>This version brings <b>several</b> changes and <a href=\"notes\">fixes</a>.</p>"
                           "<h2>New</h2><ul>";
        for (int i = 0; i < 12; ++i)
            body += "<li>A change described in a sentence of some length, number " + std::to_string(i) + ".</li>";
        body += "</ul><h2>Figures</h2><table border=1><tr><th>What</th><th>Before</th><th>After</th></tr>";
        for (int i = 0; i < 6; ++i)
            body += "<tr><td>Measure " + std::to_string(i) + "</td><td>12 ms</td><td>8 ms</td></tr>";
        // Ten identical paragraphs close the page after the table.
        body += "</table>" + testx::repeated("<p>A paragraph about the release, its fixes and what comes next.</p>", 10);
        return testx::pageStart() + body + testx::kPageEnd;
    });
    // Text of 256 KiB in a paragraph and in a cell, joined so that Qt's layout finds no place to
    // break a line, or as it comes in each script.
    const std::string nbsp = "\xc2\xa0";
    const std::string mixed = "hello \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 world ";
    const struct {
        const char* name;
        std::string piece;
        const char* open;
        const char* close;
    } texts[] = {
        { "letters_joined_by_no_break_spaces", "x" + nbsp, "<p>", "</p>" },
        { "letters_joined_by_references", "x&#160;", "<p>", "</p>" },
        { "mixed_direction_words_joined_by_no_break_spaces",
          "hello" + nbsp + "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d" + nbsp + "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7" + nbsp, "<p>",
          "</p>" },
        { "mixed_direction_words_in_a_nobr", mixed, "<p><nobr>", "</nobr></p>" },
        { "mixed_direction_words_in_a_nobr_in_a_cell", mixed, "<table><tr><td><nobr>", "</nobr></td></tr></table>" },
        { "latin_words", "hello world ", "<p>", "</p>" },
        { "latin_words_in_a_cell", "hello world ", "<table><tr><td>", "</td></tr></table>" },
        { "mixed_direction_words", mixed, "<p>", "</p>" },
        { "mixed_direction_words_in_a_cell", mixed, "<table><tr><td>", "</td></tr></table>" },
        { "thai", "\xe0\xb8\xa0\xe0\xb8\xb2\xe0\xb8\xa9\xe0\xb8\xb2\xe0\xb9\x84\xe0\xb8\x97\xe0\xb8\xa2", "<p>", "</p>" },
        { "thai_in_a_cell", "\xe0\xb8\xa0\xe0\xb8\xb2\xe0\xb8\xa9\xe0\xb8\xb2\xe0\xb9\x84\xe0\xb8\x97\xe0\xb8\xa2",
          "<table><tr><td>", "</td></tr></table>" },
        { "cjk", "\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97\xe7\x9a\x84", "<p>", "</p>" },
        { "cjk_in_a_cell", "\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97\xe7\x9a\x84", "<table><tr><td>", "</td></tr></table>" },
    };
    // Each text's piece is repeated between its open and close, up to 256 KiB, by page256. The
    // lambda keeps copies of all three as strings.
    for (const auto& t : texts)
        more.emplace_back(std::string("text_256KiB_") + t.name,
                          [piece = t.piece, open = std::string(t.open), close = std::string(t.close)] {
                              return page256(open, piece, close);
                          });
    // Ordinary pages of release notes.
    more.emplace_back("ordinary_downloads_in_a_cell", [] { return testx::downloadsInACell(); });
    // The remaining ordinary pages come whole from the test helpers, at their natural size.
    more.emplace_back("ordinary_history_in_two_columns", [] { return testx::historyInTwoColumns(); });
    more.emplace_back("ordinary_whats_new_in_a_layout_table", [] { return testx::whatsNewInALayoutTable(); });
    more.emplace_back("ordinary_japanese_notes_in_a_layout_table", [] { return testx::japaneseNotesInALayoutTable(); });
    // Tables that Qt nests or splits otherwise than the markup does.
    more.emplace_back("sibling_tables_in_a_wrapper_in_a_table",
                      [] { return page("<table><tr><td>y</td></tr></table>", "<table><tr><td>x</td></tr><div>"); });
    // The start leaves a span open inside a row. Each repeated piece wraps a table in a div.
    more.emplace_back("sibling_tables_in_wrappers_in_a_row",
                      [] { return page("<div><table><tr><td>y</td></tr></table></div>", "<table><tr><span>"); });
    // A 64-cell first row, then repeated rows whose cell holds a dt before the cell closes.
    more.emplace_back("definition_terms_splitting_a_wide_table", [] {
        return page("<tr><td>y<dt>z</td></tr>", "<table><tr>" + testx::repeated("<td>x</td>", 64) + "</tr>");
    });
    // The looped and ordinary pages are registered first, then the fixed table's, all as one-shot
    // benchmarks under BM_ShowPage/.
    for (const auto& [name, make] : more)
        registerOneShot(std::string("BM_ShowPage/") + name, [make = make](benchmark::State& s) { showPage(s, make); });
    for (const auto& p : pages)
        registerOneShot(std::string("BM_ShowPage/") + p.name, [make = p.make](benchmark::State& s) { showPage(s, make); });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The event loop settles for 300 ms before any page is registered or shown.
    settle(300);
    // The pages are registered before the benchmark library is initialised and run.
    registerPages();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
