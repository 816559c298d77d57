// The 释义 window: what the character of a result line means where it
// stands in the query. The character large, its strokes, readings and other
// forms; the word of the query it stands in, with that word's reading in
// context and gloss; then every reading of the character with its senses.
// It follows the result view's cursor, as a dictionary's panel does.
#pragma once

#include "ToneColours.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTextBrowser;
class QueryGlosses;

class DefinitionWindow : public QDialog
{
    Q_OBJECT

public:
    // How the lines look, which the window follows.
    struct Look {
        bool zhuyin = false;
        travennic::ToneColourScheme colours = travennic::ToneColourScheme::None;
    };

    DefinitionWindow(QueryGlosses &glosses, QWidget *parent = nullptr);

    // Shows the character of result line `line`, the `index`-th character
    // of `query`, the query the lines are of.
    void ShowLine(const QString &query, std::size_t index, const QString &line, Look look);

    QLabel *CharacterLabel;
    QLabel *FactsLabel;
    QTextBrowser *SensesView;
    QPushButton *PreviousButton;
    QPushButton *NextButton;
    QPushButton *StrokeOrderButton;
    QPushButton *CloseButton;

signals:
    // The 笔顺 window for the line shown.
    void strokeOrderRequested(const QString &line);
    // The result view's cursor one line up (-1) or down (1).
    void stepRequested(int step);

private:
    QString WordSection(const QString &query, std::size_t index, Look look) const;
    QString ReadingsSection(char32_t character, Look look) const;
    QString Facts(const QString &line, char32_t character) const;

    QueryGlosses &glosses_;
    QString line_;
};
