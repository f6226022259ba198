/*
 * Turns a run's CSV into a two-panel PNG by writing a gnuplot script beside the picture and
 * running gnuplot on it. Script builds the text and passes both paths and the title through
 * Quoted. PlotRun waits for gnuplot and deletes the script before it reports a gnuplot failure as
 * an exception.
 */
#include "app/simulate/Plot.h"

#include <fmt/format.h>

#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/process/ChildProcess.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// A gnuplot string in single quotes, where only a doubled quote is special: no file name can
// turn into a command.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// Column 1 is seconds, so 7200 lands at hour 2; column 6, the rubies, is not drawn. The +1 gives a
// zero a place on the log axis. Doubled braces come out of fmt single, so gnuplot reads 10^{%L}.
std::string Script(const fs::path& csv, const fs::path& png, const std::string& title) {
  const std::string data = Quoted(csv.string());
  return fmt::format(R"(set terminal pngcairo size 1200,900 font ',11'
set output {png}
set datafile separator ','
set multiplot layout 2,1 title {title}
set xlabel 'hours of game time'
set grid
set autoscale xfix
set key top left
set logscale y
set format y '10^{{%L}}'
set ylabel 'energy (+1)'
plot {data} using ($1/3600):($2+1) with lines lw 2 title 'energy', \
     {data} using ($1/3600):($3+1) with lines lw 2 title 'income per second'
unset logscale y
set format y '%g'
set ylabel 'count'
plot {data} using ($1/3600):4 with steps lw 2 title 'businesses owned', \
     {data} using ($1/3600):5 with steps lw 2 title 'level', \
     {data} using ($1/3600):7 with steps lw 2 title 'modernizations'
unset multiplot
)",
                     fmt::arg("png", Quoted(png.string())), fmt::arg("title", Quoted(title)), fmt::arg("data", data));
}

}  // namespace

void PlotRun(const fs::path& csv, const fs::path& png, const std::string& title) {
  if (png.has_parent_path()) fs::create_directories(png.parent_path());
  fs::path script = png;
  script += ".gnuplot";
  {
    // The block closes the stream, so the whole script is on disk before gnuplot opens it.
    std::ofstream out(script);
    out << Script(csv, png, title);
    if (!out) throw std::runtime_error(fmt::format("cannot write {}", script.string()));
  }
  const engine::StartedProcess gnuplot = engine::StartProcess({"gnuplot", script.string()});
  const std::optional<int> status = gnuplot.error == 0 ? engine::WaitForExit(gnuplot.pid) : std::nullopt;
  std::error_code ignored;
  fs::remove(script, ignored);
  if (gnuplot.error != 0)
    throw std::runtime_error("gnuplot is not installed (Debian package gnuplot-nox, listed in tools/packages-develop.txt)");
  // An empty status also differs from 0, so a wait that yields no exit code counts as a failure.
  if (status != 0) throw std::runtime_error(fmt::format("gnuplot could not draw {}", png.string()));
}

}  // namespace sim
