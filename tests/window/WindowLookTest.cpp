// How the main window looks on the offscreen platform: its texts and layout, its
// glyphs, its size and place on the screen, its style.

#include "WindowTestSupport.h"

class WindowLookTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from the default choices, whatever the one before chose.
    void cleanup() { UseFreshSettings(); }

    void initTestCase() { PrepareWindowTests(); }

    void qtsOwnMenusSpeakChinese()
    {
        // Qt's standard menus, opened as a right click opens them: every
        // action in Chinese, on Windows from the program's own translation.
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Memo_Info->setPlainText(kDefaultLines.repeated(200));
        const std::pair<const char *, QWidget *> places[] = {
            { "query box", window.ComboBox1->lineEdit() },
            { "result view", window.Memo_Info->viewport() },
            { "result view's scroll bar", window.Memo_Info->verticalScrollBar() },
        };
        // A menu text is Chinese once its accelerator, "(&U)", and its
        // shortcut after a TAB are set aside.
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        for (const auto &[place, widget] : places) {
            const QStringList texts = ContextMenuTexts(widget);
            QVERIFY2(texts.size() >= 6, qPrintable(QString::fromUtf8(place) + QStringLiteral(": ") + texts.join(u'|')));
            for (const QString &text : texts) {
                QString words = text.section(u'\t', 0, 0);
                words.remove(QRegularExpression(QStringLiteral("\\(&[A-Z]\\)")));
                QVERIFY2(!words.contains(latin) && words.contains(QRegularExpression(QStringLiteral("\\p{Han}"))),
                    qPrintable(QString::fromUtf8(place) + QStringLiteral(": ") + text));
            }
        }
    }

    void showsItsTexts()
    {
        TForm1 window;
        QCOMPARE(Form1, &window);
        QCOMPARE(window.windowTitle(), QStringLiteral("Travennic1.01.20160108"));
        QCOMPARE(window.PageControl1->tabText(0), QStringLiteral("Travennic"));
        QCOMPARE(window.PageControl1->tabText(1), QStringLiteral("关于"));
        QCOMPARE(window.StatusPanel0->text(), QStringLiteral("当前数据库版本:1.01.20160108.20823"));
        QCOMPARE(window.GroupBox1->title(), QStringLiteral("汉字           笔画           读音"));
        QCOMPARE(window.GroupBox2->title(), QString());
        QCOMPARE(window.Button1->text(), QStringLiteral("退出"));
        QCOMPARE(window.Button2->text(), QStringLiteral("软件更新"));
        QCOMPARE(window.Button4->text(), QStringLiteral("更多查询"));
        QCOMPARE(window.Button_Search->text(), QStringLiteral("查询"));
        QCOMPARE(window.Label2->text(), QStringLiteral("如：“中国”"));
        QVERIFY(window.Label1->text().endsWith(QStringLiteral("      我为人人 人人为我")));
        QVERIFY(window.Label1->text().startsWith(QString::fromUtf8(travennic::settings::PublisherName)
            + QLatin1Char(' ') + QString::fromUtf8(travennic::settings::PublisherAddress)));
        QCOMPARE(window.Edit_SoftVer->text(), QStringLiteral("1.01.20160108"));
        QCOMPARE(window.ComboBox1->currentText(), QStringLiteral("钓鱼岛是中国的领土和主权"));
        QCOMPARE(window.ComboBox1->count(), 0);
        QVERIFY(window.Memo_Info->toPlainText().isEmpty());
        QCOMPARE(SoftId, QStringLiteral("Travennic"));
        QCOMPARE(SoftTitle, QStringLiteral("Travennic"));
    }

    void laysOutEveryControl()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        struct Expected {
            QWidget *control;
            QWidget *parent;
            QRect geometry;
            bool hidden;
        } const controls[] = {
            { window.StatusBar1, &window, { 0, 489, 409, 19 }, false },
            { window.Button1, &window, { 326, 458, 75, 25 }, false },
            { window.Edit_SoftVer, &window, { 8, 462, 121, 27 }, true },
            { window.Button2, &window, { 236, 458, 75, 25 }, false },
            { window.PageControl1, &window, { 0, 0, 409, 452 }, false },
            { window.GroupBox1, window.TabSheet1, { 0, 51, 401, 364 }, false },
            { window.Memo_Info, window.GroupBox1, { 2, 21, 397, 341 }, false },
            { window.Memo_DB, window.GroupBox1, { 160, 40, 185, 305 }, true },
            { window.GroupBox2, window.TabSheet1, { 0, 0, 401, 51 }, false },
            { window.Label2, window.GroupBox2, { 30, 20, 78, 19 }, false },
            { window.ComboBox1, window.GroupBox2, { 111, 16, 199, 27 }, false },
            { window.Button_Search, window.GroupBox2, { 316, 16, 75, 25 }, false },
            { window.Button4, &window, { 146, 458, 75, 25 }, false },
        };
        for (const Expected &e : controls) {
            const QString name = e.control->objectName();
            QVERIFY2(e.control->parentWidget() == e.parent, qPrintable(name));
            QVERIFY2(e.control->geometry() == e.geometry, qPrintable(name));
            QVERIFY2(e.control->isHidden() == e.hidden, qPrintable(name));
        }
        QCOMPARE(window.PageControl1->currentWidget(), window.TabSheet1);

        // The About label wraps, and grows downwards until its text fits.
        QCOMPARE(window.Label1->parentWidget(), window.TabSheet2);
        QCOMPARE(window.Label1->pos(), QPoint(48, 128));
        QCOMPARE(window.Label1->width(), 296);
        QVERIFY(window.Label1->height() >= 19);
        QVERIFY(window.Label1->height() >= window.Label1->heightForWidth(296));
        QVERIFY(window.Label1->wordWrap());
        QCOMPARE(window.Memo_Info->font().pixelSize(), 15);
        QCOMPARE(window.font().pixelSize(), 13);
        QCOMPARE(window.font().families().constFirst(), QStringLiteral("微软雅黑"));
        for (QWidget *control : { static_cast<QWidget *>(window.Button1), static_cast<QWidget *>(window.Label1),
                 static_cast<QWidget *>(window.ComboBox1), static_cast<QWidget *>(window.GroupBox1) }) {
            QVERIFY2(control->font().pixelSize() == 13, qPrintable(control->objectName()));
            QCOMPARE(control->font().families().constFirst(), QStringLiteral("微软雅黑"));
        }
        QCOMPARE(window.Memo_Info->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(window.Memo_Info->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!window.Memo_Info->isReadOnly());
        QCOMPARE(window.Memo_DB->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    // Each blink repaints the focused query box, which measures its whole
    // text on every paint. Left alone, the cursor stays still; the next key,
    // click or wheel turn sets it blinking again at its own pace.
    void cursorStopsBlinkingWhenLeftAlone()
    {
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QLineEdit *edit = window.ComboBox1->lineEdit();
        QTest::keyClick(window.ComboBox1, Qt::Key_End); // wakes the program's own watch
        QApplication::setCursorFlashTime(100);
        CursorBlinkTimeout blinkTimeout(std::chrono::milliseconds(300));
        PaintCounter counter(edit);
        const std::function<void()> touches[] = {
            [&] { QTest::keyClick(window.ComboBox1, Qt::Key_Home); },
            [&] { QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center()); },
            [&] {
                QWheelEvent wheel(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(edit, &wheel);
            },
        };
        for (const auto &touch : touches) {
            QTRY_COMPARE(QApplication::cursorFlashTime(), 0);
            QVERIFY(edit->hasFocus());
            QApplication::processEvents(); // the cursor shown for good
            counter.paints = 0;
            QTest::qWait(250);
            QCOMPARE(counter.paints, 0);
            touch();
            QCOMPARE(QApplication::cursorFlashTime(), 100);
            QTRY_VERIFY(counter.paints >= 3);
        }
        // A platform whose cursor does not blink keeps it so.
        QApplication::setCursorFlashTime(0);
        touches[0]();
        QCOMPARE(QApplication::cursorFlashTime(), 0);
        QApplication::setCursorFlashTime(-1);
    }

    // A long text in the box: the cursor is still from the paste on, and
    // blinks again once the text is short.
    void cursorOfALongTextStaysStill()
    {
        TForm1 window;
        QVERIFY(ShowWithTheQueryBoxFocused(window));
        QLineEdit *edit = window.ComboBox1->lineEdit();
        QApplication::setCursorFlashTime(100);
        CursorBlinkTimeout blinkTimeout(std::chrono::seconds(30));
        QApplication::clipboard()->setText(QString(100000, QChar(0x4E2D)));
        QTest::keyClick(FocusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(FocusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text().size(), 100000);
        QTRY_COMPARE(QApplication::cursorFlashTime(), 0);
        PaintCounter counter(edit);
        QApplication::processEvents();
        counter.paints = 0;
        QTest::keyClick(FocusWidget(), Qt::Key_Home);
        QTest::qWait(250);
        QCOMPARE(QApplication::cursorFlashTime(), 0);
        QVERIFY2(counter.paints <= 1, qPrintable(QString::number(counter.paints) + " paints"));
        QTest::keyClick(FocusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(FocusWidget(), Qt::Key_Delete);
        QTRY_COMPARE(QApplication::cursorFlashTime(), 100);
        QApplication::setCursorFlashTime(-1);
    }

    void disabledMenuItemsAreGreyed()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QApplication::clipboard()->setText(QStringLiteral("国"));
        window.ComboBox1->setEditText(QStringLiteral("中"));
        // Nothing selected: Cut, Copy and Delete are disabled, Paste and
        // Select All are not.
        std::unique_ptr<QMenu> menu(window.ComboBox1->lineEdit()->createStandardContextMenu());
        menu->popup(window.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        const QImage image = menu->grab().toImage();
        // The darkest ink of each item: its text.
        double enabledInk = 0.0; // the lightest text among enabled items
        double disabledInk = 1.0; // the darkest text among disabled ones
        int enabled = 0;
        int disabled = 0;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const double ink = DarkestIn(image, menu->actionGeometry(action));
            if (action->isEnabled()) {
                enabledInk = std::max(enabledInk, ink);
                ++enabled;
            } else {
                disabledInk = std::min(disabledInk, ink);
                ++disabled;
            }
        }
        QVERIFY(enabled >= 2 && disabled >= 3);
        // Greyed: every disabled item's text clearly lighter than any
        // enabled item's.
        QVERIFY2((disabledInk + 0.05) / (enabledInk + 0.05) >= 2.0,
            qPrintable(QStringLiteral("text luminance: enabled %1, disabled %2").arg(enabledInk).arg(disabledInk)));
        menu->close();
    }

    void drawsCharactersBeyondTheBmp()
    {
        // Extension B characters of the table, in the result view's font:
        // each must come out as a real glyph, not the empty box of a font
        // that lacks it.
        for (const QString &character : { QStringLiteral("𪚥"), QStringLiteral("𠀀") }) {
            QTextLayout layout(character, WindowFont(15));
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            QVERIFY(!runs.isEmpty());
            const QList<quint32> glyphs = runs.first().glyphIndexes();
            QVERIFY2(glyphs.size() == 1 && glyphs.first() != 0,
                qPrintable(character + QStringLiteral(" has no glyph in ") + runs.first().rawFont().familyName()));
        }
    }

    void glyphsSitOnWholePixels()
    {
        // Text starting a fraction of a pixel further along comes out the
        // same: a font engine that drew it at that fraction would keep a
        // copy of every glyph at every fraction, growing for as long as the
        // window shows new characters.
        const auto render = [](qreal x) {
            QImage image(48, 24, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(WindowFont(13));
            painter.setPen(Qt::black);
            painter.drawText(QPointF(4 + x, 18), QStringLiteral("中a国"));
            return image;
        };
        const QImage whole = render(0);
        for (const qreal fraction : { 0.3, 0.45 })
            QVERIFY2(render(fraction) == whole,
                qPrintable(QStringLiteral("drawn %1 px along, the text differs").arg(fraction)));
    }

    void staysReachableOnAnyScreen()
    {
        // Run also with QT_SCALE_FACTOR=2, where the window is larger than
        // the screen.
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        QVERIFY2(frame.top() >= available.top() && frame.left() >= available.left(),
            qPrintable(QStringLiteral("the window's top left at %1,%2 is off the screen %3x%4")
                           .arg(frame.left())
                           .arg(frame.top())
                           .arg(available.width())
                           .arg(available.height())));
        if (available.contains(frame)) {
            // Centred, to within the frame, whose size is not known before
            // the window is placed.
            QVERIFY(qAbs(frame.center().x() - available.center().x()) <= frame.width() - window.width());
            QVERIFY(qAbs(frame.center().y() - available.center().y()) <= frame.height() - window.height());
        } else if (frame.height() > available.height()) {
            QCOMPARE(frame.top(), available.top()); // the title bar as high as it can go
        }
        QCOMPARE(window.size(), QSize(409, 508)); // and it keeps its size
    }

    void cannotBeResized()
    {
        TForm1 window;
        QCOMPARE(window.size(), QSize(409, 508));
        QCOMPARE(window.minimumSize(), QSize(409, 508));
        QCOMPARE(window.maximumSize(), QSize(409, 508));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    void titleIsTheCaptionAlone()
    {
        // Qt appends an application display name to every window title once
        // one is set: the program sets none.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowHandle()->title(), QStringLiteral("Travennic1.01.20160108"));
    }

    void queryBoxDrawsItsArrow()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage box = window.ComboBox1->grab().toImage();
        int dark = 0;
        for (int y = 0; y < box.height(); ++y) {
            for (int x = box.width() - 16; x < box.width(); ++x)
                dark += qGray(box.pixel(x, y)) < 100 ? 1 : 0;
        }
        QVERIFY2(dark >= 5, "the drop-down part of the query box shows no arrow");
    }

    // The result view's scroll bar is flat, with a thumb only while there is
    // something to scroll.
    void resultScrollBarShowsAThumbOnlyWhenScrollable()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar *bar = window.Memo_Info->verticalScrollBar();
        const auto thumbPixels = [bar] {
            const QImage image = bar->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixelColor(x, y) == QColor(0xCD, 0xCD, 0xCD) ? 1 : 0;
            }
            return count;
        };
        QVERIFY(bar->isVisible());
        QCOMPARE(thumbPixels(), 0);

        window.ComboBox1->setEditText(QString(200, QChar(0x4E2D)));
        QTest::mouseClick(window.Button_Search, Qt::LeftButton);
        QVERIFY(bar->maximum() > 0);
        QTRY_VERIFY(thumbPixels() > 0);

        window.ComboBox1->setEditText(QStringLiteral("中"));
        QTest::mouseClick(window.Button_Search, Qt::LeftButton);
        QTRY_COMPARE(thumbPixels(), 0);
    }

    void unknownStyleIsReported()
    {
        QString shown;
        bool hadClose = false;
        MessageBoxAnswerer answerer([&](QMessageBox *box) {
            shown = box->text();
            QAbstractButton *close = box->button(QMessageBox::Close);
            hadClose = close != nullptr && box->buttons().size() == 1;
            if (close)
                close->click();
        });
        QVERIFY(!StyleManager::TrySetStyle(QStringLiteral("Windows10 Purple"), true));
        QVERIFY2(answerer.Seen(), "no message box was shown");
        QVERIFY2(!answerer.LeftOpen(), "the message box did not close when answered");
        QCOMPARE(shown, QStringLiteral("Style 'Windows10 Purple' not found"));
        QVERIFY(hadClose);
        // The built-in style is still there to apply.
        QVERIFY(StyleManager::TrySetStyle(QStringLiteral("Windows10 Blue"), false));
    }
};

QTEST_MAIN(WindowLookTest)
#include "WindowLookTest.moc"
