// OpenCC for the window: the converters the query box's menu uses, the
// character tables behind a character's other forms, and the reading of
// traditional text in context. Nothing is loaded before it is first asked
// for, so the window starts as fast without it.
#pragma once

#include "ScriptConversion.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChineseScripts
{
public:
    // The one instance the window's parts share.
    static ChineseScripts &Instance();

    // OpenCC's configuration `name` (s2t, t2s, s2twp …), opened on first
    // use; null where OpenCC's data is missing. It converts on any one
    // thread at a time.
    const travennic::ScriptConverter *Converter(const std::string &name);

    // A character's other forms: 发's traditional forms (發, 髮), 後's
    // simplified (后); the character itself left out, empty where the
    // tables have none or are missing.
    struct Forms {
        std::vector<char32_t> traditional;
        std::vector<char32_t> simplified;
    };
    Forms OtherForms(char32_t character);

    // What reads traditional text in context as simplified; null without
    // OpenCC's data.
    const travennic::RunSimplifier *Simplifier();
    // The same, of its own, for a thread that reads in context: it shares
    // the character tables (which nothing changes) but not the converter.
    std::unique_ptr<travennic::RunSimplifier> NewSimplifier();

private:
    const travennic::CharacterForms *Tables();
    std::string ProgramDirectory() const;

    bool formsTried_ = false;
    std::unique_ptr<travennic::CharacterForms> forms_;
    std::unique_ptr<travennic::RunSimplifier> simplifier_;
    std::map<std::string, std::unique_ptr<travennic::ScriptConverter>> converters_;
};
