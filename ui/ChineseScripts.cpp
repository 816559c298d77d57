#include "ChineseScripts.h"

#include <QCoreApplication>

ChineseScripts &ChineseScripts::Instance()
{
    static ChineseScripts scripts;
    return scripts;
}

std::string ChineseScripts::ProgramDirectory() const
{
    return QCoreApplication::applicationDirPath().toStdString();
}

std::optional<QString> ChineseScripts::Convert(const QString &text, const std::string &name)
{
    std::unique_ptr<travennic::ScriptConverter> &converter = converters_[name];
    if (!converter) {
        travennic::DataFileError error;
        converter = travennic::ScriptConverter::Open(ProgramDirectory(), name, error);
        if (!converter) {
            converters_.erase(name);
            return std::nullopt;
        }
    }
    return QString::fromStdString(converter->Convert(text.toStdString()));
}

const travennic::CharacterForms *ChineseScripts::Forms()
{
    if (!formsTried_) {
        formsTried_ = true;
        travennic::DataFileError error;
        forms_ = travennic::CharacterForms::Open(ProgramDirectory(), error);
    }
    return forms_.get();
}

std::vector<char32_t> ChineseScripts::OtherForms(char32_t character)
{
    const travennic::CharacterForms *forms = Forms();
    if (!forms)
        return {};
    std::vector<char32_t> others;
    for (const auto *list : { &forms->Traditional(character), &forms->Simplified(character) }) {
        for (const char32_t form : *list) {
            if (form != character && std::find(others.begin(), others.end(), form) == others.end())
                others.push_back(form);
        }
    }
    return others;
}

const travennic::RunSimplifier *ChineseScripts::Simplifier()
{
    if (!simplifier_ && Forms())
        simplifier_ = std::make_unique<travennic::TraditionalSimplifier>(*forms_, ProgramDirectory());
    return simplifier_.get();
}
