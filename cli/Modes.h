// The modes of travennic-query, each run by a function of its own (a file
// each), with what they share. Each returns the program's exit status.
#pragma once

#include "ToolOptions.h"

#include <memory>

namespace tool {

int RunRows(const Options &options);
int RunInContext(const Options &options);
int RunReverse(const Options &options);
int RunStrokeOrder(const Options &options);
int RunConversion(const Options &options);
int RunPracticeSheet(const Options &options);
int RunRecognize(const Options &options);
int RunDefine(const Options &options);
int RunVocabulary(const Options &options);

// JSON gives each character's other forms where OpenCC's tables are there;
// without them it gives what it always gave. Null for other formats.
std::unique_ptr<travennic::CharacterForms> FormsFor(const Options &options);

// Answers each QUERY, or standard input, a row (or a reading) for each
// character; read in context where `context` is given.
int AnswerQueries(const Options &options, const travennic::ResultFormat &format,
    const travennic::ContextReadingData *context, travennic::ContextOptions contextOptions);

} // namespace tool
