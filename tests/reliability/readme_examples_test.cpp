// The key-script examples of the READMEs, run as they are written: every command with a key
// script (`rasterlab NAME ... --keys '...'`, `rasterlab compare NAME --keys A --keys B`, or
// `RASTERLAB_KEYS='...' ... build/NAME/NAME`) in the top-level README and the programs' READMEs is
// parsed out of the markdown and its program run headless with each of its scripts. Each run must end in bounded time with a status its program
// documents, not because the script ran out, and write every snapshot the script names.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pixel_art.h"
#include "programs.h"

namespace rasterlab::reliability {
namespace {

// The statuses each program documents for a run that ends by itself (its runs.txt).
const std::map<std::string, std::set<int>> kDocumented = [] {
  std::map<std::string, std::set<int>> documented;
  for (const ListedProgram& program : listed_programs()) documented[program.name] = program.statuses;
  return documented;
}();

// Examples that show a snapshot taken part way and stop there, so their script runs out.
// None today: every example runs its program to an end.
const std::set<std::pair<std::string, std::string>> kStopPartWay = {};

constexpr int kScriptRanOut = 3;

struct Example {
  std::string where;    // file:line
  std::string command;  // as written, continuation lines joined
  std::string program;
  std::vector<std::string> scripts;  // one for a run, two for a comparison
  std::string problem;  // why it cannot be run as written, or ""
};

// The command's words as a shell splits them: blanks separate, quotes group, a backslash escapes
// outside single quotes, # starts a comment. `expands` tells whether a word would be expanded.
struct Word {
  std::string text;
  bool expands = false;
};

std::vector<Word> shell_words(const std::string& command) {
  std::vector<Word> words;
  Word word;
  bool in_word = false;
  for (std::size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (c == ' ' || c == '\t') {
      if (in_word) words.push_back(word);
      word = {};
      in_word = false;
    } else if (c == '#' && !in_word) {
      break;
    } else if (c == '\'') {
      in_word = true;
      const std::size_t end = command.find('\'', i + 1);
      word.text += command.substr(i + 1, end - i - 1);
      i = end == std::string::npos ? command.size() : end;
    } else if (c == '"') {
      in_word = true;
      for (++i; i < command.size() && command[i] != '"'; ++i) {
        if (command[i] == '$' || command[i] == '`') word.expands = true;
        if (command[i] == '\\' && i + 1 < command.size()) ++i;
        word.text += command[i];
      }
    } else {
      in_word = true;
      if (c == '$' || c == '`') word.expands = true;
      if (c == '\\' && i + 1 < command.size()) ++i;
      word.text += command[i];
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Fills in the program and the keys of a command that has a key script.
Example parse_example(const std::string& where, const std::string& command) {
  Example e{where, command, "", {}, ""};
  const std::vector<Word> words = shell_words(command);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i].text;
    if ((w == "rasterlab" || ends_with(w, "/rasterlab")) && i + 1 < words.size()) {
      const bool compare = words[i + 1].text == "compare" && i + 2 < words.size();
      e.program = words[i + (compare ? 2 : 1)].text;
    }
    for (const auto& [name, statuses] : kDocumented) {
      if (ends_with(w, "/" + name + "/" + name)) e.program = name;
    }
    const Word* keys = nullptr;
    Word assigned;
    if (w == "--keys" && i + 1 < words.size()) keys = &words[i + 1];
    if (w.rfind("--keys=", 0) == 0) {
      assigned = {w.substr(7), words[i].expands};
      keys = &assigned;
    }
    if (w.rfind("RASTERLAB_KEYS=", 0) == 0) {
      assigned = {w.substr(15), words[i].expands};
      keys = &assigned;
    }
    if (keys != nullptr) {
      e.scripts.push_back(keys->text);
      if (keys->expands) e.problem = "the key script is expanded by the shell, so it is not the text written";
    }
  }
  if (e.scripts.empty()) e.problem = "no key script after --keys";
  if (!kDocumented.contains(e.program)) e.problem = "no program named: '" + e.program + "'";
  return e;
}

bool has_key_script(const std::string& command) {
  const bool launcher_keys = (command.find("--keys ") != std::string::npos || command.find("--keys=") != std::string::npos) &&
                             command.find("rasterlab ") != std::string::npos;
  return launcher_keys || command.find("RASTERLAB_KEYS=") != std::string::npos;
}

// The commands of one markdown file: indented and fenced code lines (a trailing backslash joins
// the next line) and inline code spans, which may run over a line break.
std::vector<Example> examples_in(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  std::vector<Example> found;
  const auto consider = [&](std::size_t line, const std::string& command) {
    if (has_key_script(command)) found.push_back(parse_example(name + ":" + std::to_string(line + 1), command));
  };
  bool fenced = false;
  std::string paragraph;  // prose lines joined, for inline spans
  std::size_t paragraph_line = 0;
  const auto end_paragraph = [&] {
    for (std::size_t open = paragraph.find('`'); open != std::string::npos; open = paragraph.find('`', open + 1)) {
      const std::size_t close = paragraph.find('`', open + 1);
      if (close == std::string::npos) break;
      consider(paragraph_line, paragraph.substr(open + 1, close - open - 1));
      open = close;
    }
    paragraph.clear();
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("```", 0) == 0) {
      end_paragraph();
      fenced = !fenced;
      continue;
    }
    if (fenced || line.rfind("    ", 0) == 0) {
      end_paragraph();
      std::string command = line;
      const std::size_t first = i;
      while (ends_with(command, "\\") && i + 1 < lines.size()) {
        command.pop_back();
        command += " " + lines[++i];
      }
      consider(first, command);
      continue;
    }
    if (line.find_first_not_of(' ') == std::string::npos) {
      end_paragraph();
      continue;
    }
    if (paragraph.empty()) paragraph_line = i;
    paragraph += (paragraph.empty() ? "" : " ") + line;
  }
  end_paragraph();
  return found;
}

// The READMEs, each with its name relative to the source folder.
std::vector<std::pair<std::filesystem::path, std::string>> readmes() {
  const std::filesystem::path source = RASTERLAB_SOURCE_DIR;
  std::vector<std::pair<std::filesystem::path, std::string>> files = {{source / "README.md", "README.md"}};
  for (const auto& [program, statuses] : kDocumented) {
    files.push_back({source / program / "README.md", program + "/README.md"});
  }
  return files;
}

// The snapshot names a key script asks for.
std::vector<std::string> snapshot_names(const std::string& keys) {
  std::vector<std::string> names;
  for (std::size_t at = keys.find("{snap "); at != std::string::npos; at = keys.find("{snap ", at + 1)) {
    if (at > 0 && keys[at - 1] == '{') continue;  // "{{snap " types a brace
    const std::size_t end = keys.find('}', at);
    if (end != std::string::npos) names.push_back(keys.substr(at + 6, end - at - 6));
  }
  return names;
}

TEST(ReadmeExamples, EveryReadmeHasAKeyScriptExample) {
  for (const auto& [file, name] : readmes()) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_FALSE(examples_in(file, name).empty()) << name << " has no `rasterlab NAME --keys ...` example";
  }
}

TEST(ReadmeExamples, TheParserFindsCommandsAsTheMarkdownWritesThem) {
  // An indented command, one continued over two lines, an inline span broken over a line, a
  // span without a program (an option in a table) and prose.
  const std::filesystem::path file = std::filesystem::absolute("readme_parser_fixture/README.md");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "Some text with `--keys SCRIPT` in it.\n"
                         "\n"
                         "    build/launcher/rasterlab octants --keys '{Enter}x y' --snapshots shots  # two\n"
                         "    RASTERLAB_DISPLAY=headless RASTERLAB_KEYS='1{Enter}' \\\n"
                         "      build/fplot/fplot\n"
                         "\n"
                         "Run `rasterlab seedfill --headless --keys '{snap a}{Enter}' --slow 2000\n"
                         "--record fill.gif` to see it, or `rasterlab nosuch --keys 'q'`.\n"
                         "    RASTERLAB_KEYS=\"$(seq 3)\" build/cartoon/cartoon\n"
                         "    rasterlab compare segraster --keys '1{Enter}x' --keys='2{Enter}x' --ink 4\n";
  const std::vector<Example> found = examples_in(file, "fixture");
  ASSERT_EQ(found.size(), 6u);
  using Scripts = std::vector<std::string>;
  EXPECT_EQ(found[0].program, "octants");
  EXPECT_EQ(found[0].scripts, Scripts{"{Enter}x y"});
  EXPECT_EQ(found[0].problem, "");
  EXPECT_EQ(found[1].program, "fplot");
  EXPECT_EQ(found[1].scripts, Scripts{"1{Enter}"});
  EXPECT_EQ(found[2].program, "seedfill");
  EXPECT_EQ(found[2].scripts, Scripts{"{snap a}{Enter}"});
  EXPECT_EQ(found[2].problem, "");
  EXPECT_NE(found[3].problem, "");  // no such program
  EXPECT_NE(found[4].problem, "");  // expanded by the shell
  EXPECT_EQ(found[5].program, "segraster");  // a comparison runs both of its scripts
  EXPECT_EQ(found[5].scripts, (Scripts{"1{Enter}x", "2{Enter}x"}));
  EXPECT_EQ(found[5].problem, "");
  EXPECT_EQ(snapshot_names("{snap a}x{{snap b}{snap final_1}"), (std::vector<std::string>{"a", "final_1"}));
}

TEST(ReadmeExamples, EachEndsWithAStatusItsProgramDocuments) {
  int run_count = 0;
  for (const auto& [file, name] : readmes()) {
    for (const Example& e : examples_in(file, name)) {
      SCOPED_TRACE(e.where + ": " + e.command);
      EXPECT_EQ(e.problem, "");
      if (!e.problem.empty()) continue;
      const std::string path = program_path(e.program);
      if (path.empty()) continue;  // not in this build

      std::string safe;
      for (char c : e.where) safe += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      for (std::size_t n = 0; n < e.scripts.size(); ++n) {
        const std::string& keys = e.scripts[n];
        SCOPED_TRACE("script " + std::to_string(n + 1) + ": " + keys);
        const std::string dir = testing::fresh_dir("readme_" + safe + "_" + std::to_string(n + 1));
        const testing::RunResult run =
            testing::run_program(path, {.keys = keys, .snapshots = dir, .timeout_seconds = 60});
        ++run_count;

        std::set<int> allowed = kDocumented.at(e.program);
        if (kStopPartWay.contains({e.program, keys})) allowed.insert(kScriptRanOut);
        EXPECT_EQ(run_problem(run, allowed), "") << (run.status == kScriptRanOut ? "the key script ran out\n" : "")
                                                 << run.output.substr(0, 2000);
        for (const std::string& snap : snapshot_names(keys)) {
          EXPECT_TRUE(std::filesystem::exists(dir + "/" + snap + ".png")) << "no snapshot " << snap;
        }
      }
    }
  }
  std::cout << run_count << " runs of README examples\n";
}

}  // namespace
}  // namespace rasterlab::reliability
