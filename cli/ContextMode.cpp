// Each character read where it stands (--context, and the pinyin and ruby
// formats), from the data file for readings in context.

#include "Modes.h"
#include "ToolOutput.h"

namespace tool {

int RunInContext(const Options &options)
{
    travennic::ResultFormat format(options.format, options.tones);
    std::unique_ptr<travennic::CharacterForms> forms = FormsFor(options);
    format.SetForms(forms.get());
    format.SetToneColours(options.toneColours.value_or(travennic::ToneColourScheme::None));
    const std::optional<travennic::ContextReadingData> context = OpenContextData();
    if (!context)
        return 1;
    const std::unique_ptr<travennic::TraditionalSimplifier> simplifier = Simplifier(forms);
    travennic::ContextOptions contextOptions = options.contextOptions;
    contextOptions.simplifier = simplifier.get();
    return AnswerQueries(options, format, &*context, contextOptions);
}

} // namespace tool
