#pragma once
#include <filesystem>
#include <string>

namespace sim {

// Draws a run's CSV (RunRecord::WriteCsv) as a PNG through gnuplot: energy and income per second
// on a log scale above, businesses, level and modernizations below, against hours of game time.
// Throws std::runtime_error when gnuplot is missing or fails.
void PlotRun(const std::filesystem::path& csv, const std::filesystem::path& png, const std::string& title);

}  // namespace sim
