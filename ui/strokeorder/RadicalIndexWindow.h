// 部首检字: finding a character by its radical and its parts. The radicals
// are listed by their strokes; choosing one lists its characters by the
// strokes beside the radical, each with its reading; a field of components
// (部件) narrows the list to the characters built of all of them. Choosing a
// character (a double click or Enter) hands it on to be inserted into the
// query box. Everything is in the table built into the program.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QModelIndex;
class QStandardItemModel;
class QTreeView;

class RadicalIndexWindow : public QDialog
{
    Q_OBJECT

public:
    explicit RadicalIndexWindow(QWidget *parent = nullptr);

    // Trees of items over models of their own (Qt for Windows is built
    // without QTreeWidget): the radicals by their strokes, each with its
    // number under RadicalRole; the characters by the strokes beside the
    // radical, each with itself under CharacterRole.
    QTreeView *Radicals;
    QTreeView *Characters;
    QStandardItemModel *RadicalModel;
    QStandardItemModel *CharacterModel;
    static constexpr int RadicalRole = Qt::UserRole;
    static constexpr int CharacterRole = Qt::UserRole + 1;
    QLineEdit *ComponentsBox;
    QLabel *CountLabel;

    // Lists radical `number`'s characters (1 to 214; 0 for none chosen: the
    // components alone decide).
    void ShowRadical(int number);

signals:
    void chosen(const QString &character);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FillRadicals();
    void ShowCharacters();
    void ChooseItem(const QModelIndex &index);

    int radical_ = 0;
};
