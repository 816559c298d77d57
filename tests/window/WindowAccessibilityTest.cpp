// The main window to assistive technology: names, descriptions and focus as
// a screen reader gets them.

#include "WindowTestSupport.h"

class WindowAccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from the default choices, whatever the one before chose.
    void cleanup() { UseFreshSettings(); }

    void initTestCase() { PrepareWindowTests(); }

    void speaksChineseToAssistiveTechnology()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.ComboBox1->accessibleName(), window.Label2->text());
        QCOMPARE(window.Label2->buddy(), window.ComboBox1);
        QCOMPARE(window.Memo_Info->accessibleName(), QStringLiteral("查询结果"));
        QVERIFY(window.Memo_DB->accessibleName() != window.Memo_Info->accessibleName());
        const auto buttons = window.PageControl1->tabBar()->findChildren<QToolButton *>();
        QCOMPARE(buttons.size(), 2);
        for (const QToolButton *button : buttons)
            QVERIFY2(button->accessibleName().startsWith(QStringLiteral("向")), qPrintable(button->accessibleName()));
        // Qt's own texts come in Chinese: from Qt's installed translation
        // where the system has one, else from the program's own. None of
        // Qt's translations, which are under the GPL, is built in.
        QVERIFY2(QDir(QStringLiteral(":/translations")).isEmpty(), "Qt's translations are built in");
        const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
        QTranslator installed;
        if (installed.load(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm")))
            QCOMPARE(undo, installed.translate("QLineEdit", "&Undo"));
        else
            QCOMPARE(undo, QStringLiteral("撤销(&U)"));
    }

    void queryBoxKeepsItsNameWhateverItHolds()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString longText(100000, QChar(0x4E2D));
        window.ComboBox1->setEditText(longText);
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(window.ComboBox1);
        QCOMPARE(box->role(), QAccessible::ComboBox);
        QCOMPARE(box->text(QAccessible::Name), window.Label2->text());
        QCOMPARE(box->text(QAccessible::Value), longText);
        const auto labels = box->relations(QAccessible::Label);
        QVERIFY(std::any_of(labels.begin(), labels.end(),
            [&](const auto &relation) { return relation.first->object() == window.Label2; }));
        // What a screen reader follows inside the box, a new line edit after
        // the box is emptied included.
        for (int round = 0; round < 2; ++round) {
            QAccessibleInterface *edit = box->focusChild();
            QVERIFY(edit && edit->object() == window.ComboBox1->lineEdit());
            QCOMPARE(edit->text(QAccessible::Name), window.Label2->text());
            window.ComboBox1DblClick();
            QCoreApplication::processEvents();
        }
        QCOMPARE(box->text(QAccessible::Name), window.Label2->text());
    }

    void linkButtonsSayWhereTheyGo()
    {
        TForm1 window;
        for (const auto &[button, link] :
            { std::pair { window.Button2, window.UpdateLink() }, { window.Button4, window.MoreQueriesLink() } }) {
            QVERIFY2(button->toolTip().endsWith(link), qPrintable(button->toolTip()));
            QVERIFY(button->toolTip().contains(QStringLiteral("浏览器")));
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description), button->toolTip());
        }
        QVERIFY(window.Button2->toolTip().endsWith(QStringLiteral("/?qq=Travennic1.01.20160108")));
        QVERIFY(window.Button4->toolTip().endsWith(QStringLiteral("/data/?qq=Travennic1.01.20160108")));
    }

    void onlyTheFocusedControlSaysItIsFocused()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The controls whose interfaces say they are focused. A control's
        // own parts that Qt gives the focus on its behalf (a view's
        // viewport, the box's line edit) count as the control.
        const auto focusedInterfaces = [&] {
            QList<QAccessibleInterface *> focused;
            QList<QAccessibleInterface *> pending { QAccessible::queryAccessibleInterface(&window) };
            while (!pending.isEmpty()) {
                QAccessibleInterface *node = pending.takeLast();
                if (node->state().focused)
                    focused << node;
                for (int i = 0; i < node->childCount(); ++i) {
                    if (QAccessibleInterface *child = node->child(i))
                        pending << child;
                }
            }
            // A page tab has no widget of its own: it is part of its tab bar.
            const auto widgetOf = [](QAccessibleInterface *node) {
                return qobject_cast<QWidget *>(node->object() ? node->object() : node->parent()->object());
            };
            QStringList controls;
            for (QAccessibleInterface *node : focused) {
                const bool part = std::any_of(focused.begin(), focused.end(), [&](QAccessibleInterface *other) {
                    QWidget *widget = widgetOf(node);
                    auto *whole = qobject_cast<QWidget *>(other->object());
                    return other != node && widget && whole && (whole == widget || whole->isAncestorOf(widget));
                });
                if (!part)
                    controls << node->text(QAccessible::Name) + QLatin1Char('/') + QString::number(node->role());
            }
            return controls;
        };
        QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(window.PageControl1->tabBar());
        QCOMPARE(tabs->role(), QAccessible::PageTabList);
        QCOMPARE(tabs->child(0)->role(), QAccessible::PageTab);
        QCOMPARE(tabs->child(1)->text(QAccessible::Name), QStringLiteral("关于"));
        for (QWidget *control : QList<QWidget *> { window.Memo_Info, window.Button1, window.PageControl1->tabBar() }) {
            control->setFocus(Qt::TabFocusReason);
            const QStringList focused = focusedInterfaces();
            QVERIFY2(
                focused.size() == 1, qPrintable(control->objectName() + QStringLiteral(": ") + focused.join(u',')));
        }
        // With the focus on the tab bar, its current tab is the focused one.
        QVERIFY(tabs->child(0)->state().focused && tabs->child(0)->state().selected);
        QVERIFY(!tabs->child(1)->state().focused && !tabs->child(1)->state().selected);
        tabs->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(window.PageControl1->currentIndex(), 1);
    }
};

QTEST_MAIN(WindowAccessibilityTest)
#include "WindowAccessibilityTest.moc"
