/*
 * Parses the command line and runs one thing: a subcommand's tool, the game driven by a script, or
 * the game in its window. The tools are dispatched first and return, so what follows them in main
 * concerns only playing the game. Options are then checked and gathered into a GameConfig, which
 * is moved into whichever player runs. Faults in the options end with status 2, while a save in
 * use or an unexpected exception ends with 1.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <optional>
#include <random>

#include "app/AssetsFolder.h"
#include "app/DesignerTools.h"
#include "app/DesktopPlayer.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/LineSource.h"
#include "app/SaveTransfer.h"
#include "app/StopSignals.h"
#include "app/Version.h"
#include "app/simulate/SimulateTool.h"
#include "engine/core/Error.h"
#include "engine/prefs/DefaultSavePath.h"
#include "engine/prefs/SaveLock.h"
#include "engine/time/Clock.h"
#include "localisation/SaveTexts.h"
#include "state/MTime.h"

namespace {

// Hands the status back so that a caller can report and leave main in a single return statement.
int Fail(const std::string& message, int status) {
  std::cerr << app::kGameName << ": " << message << '\n';
  return status;
}

// Opens the script before the game is built, so a script that cannot be opened ends with status 2
// and no GameApp is constructed.
int RunHeadless(app::GameConfig config, const std::string& script, int fps) {
  // An optional, because the source is constructed inside the try block but has to outlive it for
  // the driver's run.
  std::optional<app::LineSource> lines;
  try {
    lines.emplace(script);
  } catch (const std::exception& e) {
    return Fail(e.what(), 2);
  }
  app::GameApp game(std::move(config));
  app::HeadlessDriver driver(game, fps, std::cout);
  return driver.Run(*lines, std::cerr);
}

// The log and the analytics go beside the save, so the path must name a file in a folder; one
// that exists must be a regular file (a FIFO would block the first read, a device such as
// /dev/null would put those files into /dev).
std::optional<std::string> SavePathFault(const std::string& save) {
  namespace fs = std::filesystem;
  if (save.empty()) return "the path is empty";
  // With an error code the status query reports instead of throwing. A path that does not exist
  // yet passes the checks below, so a new save can be named.
  std::error_code error;
  const fs::file_status status = fs::status(save, error);
  // The file name test catches "saves/" even when no such folder exists; the directory test
  // catches "saves" when it does.
  if (!fs::path(save).has_filename() || fs::is_directory(status))
    return fmt::format("\"{}\" is a folder; give the save file's path in it", save);
  if (fs::exists(status) && !fs::is_regular_file(status))
    return fmt::format("\"{}\" is not a regular file; give the path of a save file", save);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "Energy Idle: an idle game of energy businesses.\n"
      "Without --headless it opens the game's window.",
      app::kGameName};
  cli.set_version_flag("--version", std::string(app::kGameName) + " " + app::kVersion);

  bool headless = false;
  std::string script;
  // Optionals keep "not given" apart from a given value. That matters for an empty --save, which
  // is refused rather than replaced by the default path.
  std::optional<std::string> save, assets, epoch;
  std::string startScene = "0";
  bool freshSave = false;
  std::optional<uint64_t> seed;
  int fps = 60;
  cli.add_flag("--headless", headless, "Run with no window, driven by a script (see below)");
  cli.add_option("--script", script, "The driver's script: a FILE, or - for standard input (default)")
      ->type_name("FILE");
  cli.add_option("--save", save, "The save file (default: " + engine::DefaultSavePath().string() + ")")
      ->type_name("PATH");
  cli.add_flag("--fresh-save", freshSave, "Delete the save file first");
  cli.add_option("--seed", seed, "Seed of the game's random draws (default: random; 1 with --headless)")
      ->type_name("N");
  cli.add_option("--assets", assets, "The assets folder (default: found beside the program)")->type_name("DIR");
  cli.add_option("--epoch", epoch, "Headless: the wall clock's start, in Unix seconds (default: now)")
      ->type_name("SECONDS");
  cli.add_option("--scene", startScene, "The scene to start in: an index or name of the build list (default: 0)")
      ->type_name("INDEX|NAME");
  cli.add_option("--fps", fps, "Frames per second (default: 60)")->type_name("N")->check(CLI::Range(1, 1000));
  // Zero stands for no limit. The check runs only on a value that was given, so the default passes
  // although --frames 0 is refused.
  int frames = 0;
  cli.add_option("--frames", frames, "Window: quit after N frames and print when the first was shown, for timing the start (default: none)")
      ->type_name("N")
      ->check(CLI::PositiveNumber);

  std::string decimal, seconds;
  CLI::App* format = cli.add_subcommand("format", "Print an energy amount in the compact display (1.5K)");
  format->add_option("DECIMAL", decimal, "A whole number")->required();
  // The same map supplies the names accepted by the option's check and the values looked up after
  // parsing, so the lookup with at() finds every name that got through.
  const std::map<std::string, ToKMB::Notation> notations{{"letters", ToKMB::Notation::letters},
                                                         {"scientific", ToKMB::Notation::scientific},
                                                         {"engineering", ToKMB::Notation::engineering}};
  std::string notation = "letters";
  format->add_option("--notation", notation, "letters (default, 1.5K), scientific (1.5e3) or engineering (12.3e3)")
      ->check(CLI::IsMember(notations))
      ->type_name("NAME");
  CLI::App* duration = cli.add_subcommand("duration", "Print a number of seconds in the duration display");
  duration->add_option("SECONDS", seconds, "A whole number of seconds, negative too")->required();
  sim::SimulateRequest simulation;
  // Held in the units the options are given in; they become seconds just before the simulation
  // starts.
  double hours = 3, awayHours = 4, sessionMinutes = 3, videoMinutes = 5;
  CLI::App* simulate =
      cli.add_subcommand("simulate", "Play the main scene headless with a simulated player, for balancing");
  simulate->fallthrough();  // --assets and the other options of the game may follow it
  simulate->add_option("--strategy", simulation.run.strategy, "greedy (default), patient or idle")
      ->check(CLI::IsMember(sim::StrategyNames()));
  simulate->add_option("--hours", hours, "Game time to play (default 3)")->check(CLI::PositiveNumber);
  simulate->add_option("--seed", simulation.run.seed, "Seed of the game's random draws (default 1)");
  simulate->add_option("--fps", simulation.run.fps, "Frames per second of game time (default 10)")
      ->check(CLI::Range(1, 1000));
  simulate->add_option("--away-hours", awayHours, "idle: hours the game stays closed between visits (default 4)")
      ->check(CLI::PositiveNumber);
  simulate->add_option("--session-minutes", sessionMinutes, "idle: minutes each visit lasts (default 3)")
      ->check(CLI::PositiveNumber);
  simulate
      ->add_option("--video-minutes", videoMinutes,
                   "Minutes of play between two rewarded videos the player watches (default 5; 0: none)")
      ->check(CLI::NonNegativeNumber);
  simulate->add_option("--until", simulation.run.until, "End the run once MILESTONE is reached (\"business N21\")")
      ->type_name("MILESTONE");
  simulate->add_option("--csv", simulation.csv, "Write the run, one row per sample, to FILE")->type_name("FILE");
  simulate->add_option("--milestones", simulation.milestones, "Write the milestones to FILE (seconds,milestone)")
      ->type_name("FILE");
  simulate->add_option("--plot", simulation.plot, "Draw the run to FILE.png (gnuplot)")->type_name("FILE");
  simulate->add_flag("--require-targets", simulation.requireTargets, "Exit 1 when the run misses a pacing target");
  // Export and import can share this variable because exactly one of them is parsed in a run.
  std::string transferFile;
  CLI::App* saveCommand = cli.add_subcommand("save", "Move the save to another device: export or import it");
  saveCommand->fallthrough();  // --save may come after the command
  saveCommand->require_subcommand(1, 1);
  CLI::App* exportSave = saveCommand->add_subcommand("export", "Write the save to FILE as a save code (- for the standard output)");
  exportSave->fallthrough();
  exportSave->add_option("FILE", transferFile, "The file to write")->required();
  CLI::App* importSave =
      saveCommand->add_subcommand("import", "Replace the save by FILE (with the game closed; a backup is kept)");
  importSave->fallthrough();
  importSave->add_option("FILE", transferFile, "A save code or a file written by save export (- for the standard input)")->required();
  // At most one subcommand; with none, main goes on to play the game.
  cli.require_subcommand(0, 1);
  cli.footer(app::HeadlessDriver::Usage());

  try {
    // Help and version requests also leave parse() as exceptions. CLI::Success derives from
    // CLI::ParseError, so it must be caught first or asking for help would end with status 2.
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints; its own return code is dropped so that every parse error
    // gives the same status, 2.
    cli.exit(e);
    return 2;
  }

  // These two tools need neither a save nor the assets, so they run before either is looked at.
  if (format->parsed()) return app::FormatTool(decimal, notations.at(notation), std::cout, std::cerr);
  if (duration->parsed()) return app::DurationTool(seconds, std::cout, std::cerr);
  // Stands ahead of the save commands and the game, so both get a path that passed the same test.
  if (save)
    if (const auto fault = SavePathFault(*save)) return Fail("--save: " + *fault, 2);
  if (saveCommand->parsed()) {
    const std::filesystem::path savePath = save ? std::filesystem::path(*save) : engine::DefaultSavePath();
    if (exportSave->parsed()) return app::ExportSave(savePath, transferFile, engine::RealClock().Now(), std::cout, std::cerr);
    return app::ImportSave(savePath, transferFile, engine::RealClock().Now(), std::cin, std::cout, std::cerr);
  }
  if (simulate->parsed()) {
    try {
      simulation.run.assetsDir = app::FindAssetsFolder(
          assets ? std::optional<std::filesystem::path>(*assets) : std::nullopt, app::ProgramFolder(argv[0]));
    } catch (const std::exception& e) {
      return Fail(e.what(), 2);
    }
    // Three hours become 10800 seconds. A video interval of 0 stays 0, which the option's help
    // gives as no videos.
    simulation.run.seconds = hours * 3600;
    simulation.run.play.awaySeconds = awayHours * 3600;
    simulation.run.play.sessionSeconds = sessionMinutes * 60;
    simulation.run.play.videoEvery = videoMinutes * 60;
    // Installed only on the paths that run a game or a simulation; the short tools have returned
    // by now.
    app::InstallStopSignals();
    return sim::SimulateTool(simulation, std::cout, std::cerr);
  }

  // An empty script counts as not given here and is turned into "-" further down. An explicit "-"
  // is a script too, so it also needs --headless.
  if (!headless && !script.empty()) return Fail("--script needs --headless", 2);
  if (!headless && epoch) return Fail("--epoch needs --headless (the window runs on the real clock)", 2);

  app::GameConfig config;
  config.headless = headless;
  try {
    config.assetsDir = app::FindAssetsFolder(assets ? std::optional<std::filesystem::path>(*assets) : std::nullopt,
                                             app::ProgramFolder(argv[0]));
  } catch (const std::exception& e) {
    return Fail(e.what(), 2);
  }
  // The try is separate from the one for the assets so that a bad number is reported under the
  // option's name.
  try {
    config.epoch = epoch ? ParseSeconds(*epoch) : engine::RealClock().Now();
  } catch (const std::exception& e) {
    return Fail(std::string("--epoch: ") + e.what(), 2);
  }
  // Both limits are inclusive: an epoch of exactly kFarthest, before or after zero, is accepted.
  if (config.epoch < -engine::VirtualClock::kFarthest || config.epoch > engine::VirtualClock::kFarthest)
    return Fail(fmt::format("--epoch: {} is past any date the game can store (at most {} either way)", *epoch,
                            engine::VirtualClock::kFarthest),
                2);
  config.savePath = save ? std::filesystem::path(*save) : engine::DefaultSavePath();
  config.freshSave = freshSave;
  config.startScene = startScene;
  // A given seed wins, 0 included. Without one, a headless run uses 1, so that repeated scripts
  // start from the same seed, and a window draws a fresh one.
  config.seed = seed ? *seed : headless ? 1 : std::random_device{}();

  app::InstallStopSignals();
  try {
    // The config is moved away here, so nothing after this point may read it.
    if (headless) return RunHeadless(std::move(config), script.empty() ? "-" : script, fps);
    return app::RunDesktopPlayer(std::move(config), fps, frames);
  } catch (const engine::SaveInUse& e) {
    // The options were fine and only the save is taken, hence status 1 rather than 2.
    return Fail(SaveOpenElsewhere(e.save().string()), 1);
  } catch (const engine::EngineError& e) {  // a start scene that does not load (SceneError) or is not listed
    return Fail(e.what(), 2);
  } catch (const std::exception& e) {
    // The broadest handler has to stay last, since handlers are tried in order and this one takes
    // any standard exception.
    return Fail(e.what(), 1);
  }
}
