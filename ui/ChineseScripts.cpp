/*
 * Opens OpenCC converters, character tables and simplifiers from the program's folder on demand.
 * Tables() feeds both OtherForms() and NewSimplifier(), and Simplifier() keeps one result of
 * NewSimplifier() for itself. The members are filled without a lock, so a thread that needs a
 * simplifier is handed its own.
 */
#include "ChineseScripts.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

ChineseScripts &ChineseScripts::Instance()
{
    static ChineseScripts scripts;
    return scripts;
}

std::string ChineseScripts::ProgramDirectory() const
{
    return QCoreApplication::applicationDirPath().toStdString();
}

const travennic::ScriptConverter *ChineseScripts::Converter(const std::string &name)
{
    if (const auto opened = converters_.find(name); opened != converters_.end())
        return opened->second.get();
    travennic::DataFileError error;
    std::unique_ptr<travennic::ScriptConverter> converter
        = travennic::ScriptConverter::Open(ProgramDirectory(), name, error);
    if (!converter)
        return nullptr;
    // Adding to the map does not move the converters it holds, so pointers given out earlier stay
    // valid. A failed open is not stored: the next call for that name tries again.
    return converters_.emplace(name, std::move(converter)).first->second.get();
}

const travennic::CharacterForms *ChineseScripts::Tables()
{
    // The flag, not the pointer, records the attempt, so a failed open is not repeated.
    if (!formsTried_) {
        formsTried_ = true;
        travennic::DataFileError error;
        forms_ = travennic::CharacterForms::Open(ProgramDirectory(), error);
    }
    return forms_.get();
}

ChineseScripts::Forms ChineseScripts::OtherForms(char32_t character)
{
    const travennic::CharacterForms *tables = Tables();
    if (!tables)
        return {};
    const auto others = [character](const std::vector<char32_t> &forms) {
        std::vector<char32_t> kept;
        std::copy_if(forms.begin(), forms.end(), std::back_inserter(kept),
            [character](char32_t form) { return form != character; });
        return kept;
    };
    return { others(tables->Traditional(character)), others(tables->Simplified(character)) };
}

const travennic::RunSimplifier *ChineseScripts::Simplifier()
{
    if (!simplifier_)
        simplifier_ = NewSimplifier();
    return simplifier_.get();
}

std::unique_ptr<travennic::RunSimplifier> ChineseScripts::NewSimplifier()
{
    // Tables() must run first: it fills forms_, which is dereferenced below.
    if (!Tables())
        return nullptr;
    return std::make_unique<travennic::TraditionalSimplifier>(*forms_, ProgramDirectory());
}
