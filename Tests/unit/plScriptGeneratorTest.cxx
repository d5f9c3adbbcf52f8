// Tests of the configuration blocks every script rule is wrapped in: the case-insensitive
// patterns, the once and per-configuration shapes, and which configurations a rule applies to.
#include "plScriptGenerator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Names;

// A rule whose text says which configuration it was written for.
class EchoRule : public plScriptGenerator
{
public:
  EchoRule(Names const& configs, bool perConfig)
    : plScriptGenerator("CFG", configs)
  {
    this->PerConfigActions = perConfig;
  }
  void GenerateScriptActions(std::ostream& os, Indent const& indent) override
  {
    if (this->PerConfigActions) {
      this->plScriptGenerator::GenerateScriptActions(os, indent);
    } else {
      os << indent << "once\n";
    }
  }
  void GenerateScriptForConfig(std::ostream& os, const char* config, Indent const& indent) override
  {
    os << indent << "for " << (config ? config : "<none>") << "\n";
  }
  std::string Test(Names const& configs) const { return this->CreateConfigTest(configs); }
};

std::string Generate(EchoRule& rule, const char* config, Names const& types)
{
  std::ostringstream os;
  rule.Generate(os, config, types);
  return os.str();
}

TEST(plScriptGenerator, ConfigurationPatternsIgnoreCaseAndEscapeNothing)
{
  struct Case
  {
    Names Configs;
    const char* Expected;
  } const cases[] = {
    { { "Debug" }, "\"${CFG}\" MATCHES \"^([Dd][Ee][Bb][Uu][Gg])$\"" },
    { { "x86_64" }, "\"${CFG}\" MATCHES \"^([Xx]86_64)$\"" },
    { { "Rel.Fast" }, "\"${CFG}\" MATCHES \"^([Rr][Ee][Ll].[Ff][Aa][Ss][Tt])$\"" },
    { { "Debug", "Release" },
      "\"${CFG}\" MATCHES \"^([Dd][Ee][Bb][Uu][Gg]|[Rr][Ee][Ll][Ee][Aa][Ss][Ee])$\"" },
    { { "", "A" }, "\"${CFG}\" MATCHES \"^(|[Aa])$\"" },
    { {}, "\"${CFG}\" MATCHES \"^()$\"" },
  };
  for (auto const& c : cases) {
    EchoRule rule(c.Configs, false);
    EXPECT_EQ(rule.Test(c.Configs), c.Expected);
  }
}

TEST(plScriptGenerator, ShapesOfTheRuleText)
{
  const std::string debug = "\"${CFG}\" MATCHES \"^([Dd][Ee][Bb][Uu][Gg])$\"";
  const std::string release = "\"${CFG}\" MATCHES \"^([Rr][Ee][Ll][Ee][Aa][Ss][Ee])$\"";
  const std::string both =
    "\"${CFG}\" MATCHES \"^([Dd][Ee][Bb][Uu][Gg]|[Rr][Ee][Ll][Ee][Aa][Ss][Ee])$\"";
  struct Case
  {
    const char* What;
    Names Configs;
    bool PerConfig;
    const char* Config;
    Names Types;
    std::string Expected;
  } const cases[] = {
    { "once, no configurations", {}, false, "Release", {}, "once\n" },
    { "once, limited",
      { "Debug", "Release" },
      false,
      nullptr,
      {},
      "IF(" + both + ")\n  once\nENDIF(" + both + ")\n" },
    { "once ignores the types",
      { "Debug" },
      false,
      nullptr,
      { "Debug", "Release" },
      "IF(" + debug + ")\n  once\nENDIF(" + debug + ")\n" },
    { "per configuration, single-configuration tree", {}, true, "Release", {}, "for Release\n" },
    { "per configuration, no build type", {}, true, nullptr, {}, "for <none>\n" },
    { "per configuration, limited on a single-configuration tree",
      { "Debug" },
      true,
      "Release",
      {},
      "IF(" + debug + ")\n  for Release\nENDIF(" + debug + ")\n" },
    { "per configuration, types",
      {},
      true,
      nullptr,
      { "Debug", "Release" },
      "IF(" + debug + ")\n  for Debug\nENDIF(" + debug + ")\nIF(" + release +
        ")\n  for Release\nENDIF(" + release + ")\n" },
    { "per configuration, types, limited",
      { "RELEASE" },
      true,
      nullptr,
      { "Debug", "Release" },
      "IF(" + release + ")\n  for Release\nENDIF(" + release + ")\n" },
    { "per configuration, types the rule lacks",
      { "MinSizeRel" },
      true,
      nullptr,
      { "Debug", "Release" },
      "" },
  };
  for (auto const& c : cases) {
    EchoRule rule(c.Configs, c.PerConfig);
    EXPECT_EQ(Generate(rule, c.Config, c.Types), c.Expected) << c.What;
  }
}

TEST(plScriptGenerator, GeneratesForConfigComparesWithoutCase)
{
  EXPECT_TRUE(EchoRule(Names{ "Debug" }, false).GeneratesForConfig("debug"));
  EXPECT_TRUE(EchoRule(Names{ "Debug" }, false).GeneratesForConfig("DEBUG"));
  EXPECT_FALSE(EchoRule(Names{ "Debug" }, false).GeneratesForConfig("Debug2"));
  EXPECT_FALSE(EchoRule(Names{ "Debug" }, false).GeneratesForConfig(nullptr));
  EXPECT_TRUE(EchoRule(Names{}, false).GeneratesForConfig(nullptr));
  EXPECT_TRUE(EchoRule(Names{ "x", "" }, false).GeneratesForConfig(nullptr));
}

TEST(plScriptGenerator, ProjectTextsReadBackUnchanged)
{
  EXPECT_EQ(plScriptGenerator::Quote("a\"b$c\\d e"), "\"a\\\"b\\$c\\\\d e\"");
  EXPECT_EQ(plScriptGenerator::Word("lib/x-1.2+_"), "lib/x-1.2+_");
  EXPECT_EQ(plScriptGenerator::Word("a b"), "\"a b\"");
  EXPECT_EQ(plScriptGenerator::Word("${X}"), "\"\\${X}\"");
  EXPECT_EQ(plScriptGenerator::Word(""), "\"\"");
  EXPECT_EQ(plScriptGenerator::CommentText("a\nb\rc"), "a\\nb\\rc");
}

} // namespace
