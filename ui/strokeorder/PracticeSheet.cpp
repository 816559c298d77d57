/*
 * Lays out practice sheets and paints them into a PDF. WritePracticeSheet makes a Qt application
 * if there is none, opens a save file, turns the strokes into outlines and passes them to
 * SheetPainter, which divides the entries into pages by height before it draws. Positions are kept
 * in points and turned into the writer's units only when drawn or measured. Page breaks rest on
 * Height and positions on DrawEntry, so the two must add up the same amounts. The file takes its
 * final name only at the commit, after the painter and the writer have finished.
 */
#include "PracticeSheet.h"

#include "StrokeShapes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <memory>

namespace travennic {

namespace {

// The page is laid out in points (1/72 inch) and drawn in tenths of a
// point, the writer's unit at 720 dpi: the strokes' outlines, rounded to
// whole units (0.035 mm on paper), are written as short integers rather
// than fractions of nine digits, which keeps a sheet of 300 complex
// characters to 7 MB instead of 11.
constexpr int kResolution = 720;
// 720 / 72 gives 10 units to the point, so a 22-point cell is 220 units wide.
constexpr double kUnitsInPoint = kResolution / 72.0;
constexpr double kMargin = 40.0;
constexpr double kFooter = 30.0; // below the content, for the page number
constexpr double kHeading = 28.0;
constexpr double kSequenceCell = 22.0;
constexpr double kGapAfterSequence = 5.0;
constexpr double kGapAfterEntry = 14.0;
// Strokes fill their cell but for this part of it on each side.
constexpr double kCellPadding = 0.06;

const QColor kGridColour(0xD9, 0x8C, 0x8C);
const QColor kInk(0x10, 0x10, 0x10);
const QColor kNewStroke(0xC0, 0x39, 0x2B);
const QColor kTraceGrey(0xC8, 0xC8, 0xC8);
const QColor kHeadingGrey(0x55, 0x55, 0x55);

// TrueType fonts, which the PDF writer embeds as subsets: a Kai for the
// characters (Debian's AR PL UKai, Windows' KaiTi), a Latin sans for the
// pinyin.
QFont KaiFont(double points)
{
    QFont font;
    // Qt tries the families in this order, so a font earlier in the list wins where several are
    // installed.
    font.setFamilies({ QStringLiteral("AR PL UKai CN"), QStringLiteral("KaiTi"), QStringLiteral("STKaiti"),
        QStringLiteral("AR PL UKai TW") });
    // A size in points follows the resolution of the device painted on. In pixels, the same number
    // would come out a tenth as large on this writer.
    font.setPointSizeF(points);
    return font;
}

QFont PinyinFont(double points)
{
    QFont font;
    font.setFamilies({ QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"), QStringLiteral("Segoe UI") });
    font.setPointSizeF(points);
    return font;
}

QString Name(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

// Borrows its character from the caller's sheet, which must outlive it and not be resized
// meanwhile. The outlines are in the units of the stroke grid, and DrawStroke scales them to each
// cell.
struct Entry {
    const SheetCharacter *character;
    std::vector<QPainterPath> outlines; // empty without stroke data
};

// Outlines are made once here because each is drawn many times: the first stroke of a five-stroke
// character appears in five sequence cells and again in every traced cell.
std::vector<Entry> Entries(const std::vector<SheetEntry> &sheet)
{
    std::vector<Entry> entries;
    entries.reserve(sheet.size());
    for (const SheetEntry &from : sheet) {
        Entry entry { &from.character, {} };
        for (const Stroke &stroke : from.strokes)
            entry.outlines.push_back(StrokeOutline(stroke));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Keeps references to the painter, the writer and the options, so all three must outlive it. It
// works on the full page with y growing downwards, and keeps the margins itself.
class SheetPainter
{
public:
    SheetPainter(QPainter &painter, QPdfWriter &writer, const PracticeSheetOptions &options)
        : painter_(painter)
        , writer_(writer)
        , options_(options)
    {
        // The whole page in points, 595 by 842 for A4.
        const QSizeF page = writer.pageLayout().fullRectPoints().size();
        pageSize_ = page;
        width_ = page.width() - 2 * kMargin;
        practiceCell_ = width_ / PracticeSheetOptions::CellsInRow;
        // On A4 the width is 595 - 80 = 515 points, and 515 / 22 = 23.4 is cut to 23 cells. The
        // lower bound of 1 keeps the divisions by this number valid.
        sequenceInRow_ = std::max(1, static_cast<int>(width_ / kSequenceCell));
    }

    // The space DrawEntry takes up, gaps included. An entry without outlines has no sequence rows
    // and so no gap after them. A change to the layout there must be made here as well.
    double Height(const Entry &entry) const
    {
        double height = kHeading + practiceCell_ + kGapAfterEntry;
        if (!entry.outlines.empty())
            height += SequenceRows(entry) * kSequenceCell + kGapAfterSequence;
        return height;
    }

    // Which entries each page holds: as many as fit, at least one.
    std::vector<std::pair<std::size_t, std::size_t>> Pages(const std::vector<Entry> &entries) const
    {
        std::vector<std::pair<std::size_t, std::size_t>> pages;
        // For A4 this leaves 842 - 80 - 30 = 732 points.
        const double room = pageSize_.height() - 2 * kMargin - kFooter;
        std::size_t first = 0;
        double used = 0.0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const double height = Height(entries[i]);
            // With room for 732 points and entries of 300, two fill 600 and the third would make
            // 900, so the pages are (0, 2) and (2, 3), the second number being one past the end.
            // The test i > first stops an entry taller than the room from leaving an empty page
            // before it.
            if (i > first && used + height > room) {
                pages.emplace_back(first, i);
                first = i;
                used = 0.0;
            }
            used += height;
        }
        // The loop closes a page only when the next entry does not fit, so the last one is closed
        // here.
        pages.emplace_back(first, entries.size());
        return pages;
    }

    void Draw(const std::vector<Entry> &entries)
    {
        // All pages are worked out before drawing, since each footer names the total.
        const auto pages = Pages(entries);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            // The writer begins with a page already open, so a new one is asked for only from the
            // second on.
            if (page > 0)
                writer_.newPage();
            double y = kMargin;
            for (std::size_t i = pages[page].first; i < pages[page].second; ++i) {
                DrawEntry(entries[i], y);
                y += Height(entries[i]);
            }
            DrawFooter(static_cast<int>(page) + 1, static_cast<int>(pages.size()));
        }
    }

private:
    static double Device(double points) { return points * kUnitsInPoint; }
    static QPointF Device(QPointF points) { return points * kUnitsInPoint; }
    static QRectF Device(const QRectF &points) { return { Device(points.topLeft()), Device(points.bottomRight()) }; }
    // The width of `text` in points.
    double Advance(const QFont &font, const QString &text) const
    {
        // Measured against the writer, the width comes in its units, tenths of a point, and is
        // divided back into points. Metrics for the screen would be for another resolution and put
        // the next text in the wrong place.
        return QFontMetricsF(font, &writer_).horizontalAdvance(text) / kUnitsInPoint;
    }

    int SequenceRows(const Entry &entry) const
    {
        const int strokes = static_cast<int>(entry.outlines.size());
        // Rounds up: with 23 cells in a row, 23 strokes give 45 / 23 = 1 row and 24 give 46 / 23 =
        // 2.
        return (strokes + sequenceInRow_ - 1) / sequenceInRow_;
    }

    void DrawEntry(const Entry &entry, double y)
    {
        DrawHeading(*entry.character, y);
        y += kHeading;
        if (!entry.outlines.empty()) {
            DrawSequence(entry, y);
            y += SequenceRows(entry) * kSequenceCell + kGapAfterSequence;
        }
        for (int cell = 0; cell < PracticeSheetOptions::CellsInRow; ++cell) {
            const QRectF box(kMargin + cell * practiceCell_, y, practiceCell_, practiceCell_);
            DrawGrid(box, options_.grid);
            // Only the first cells are traced. With trace at 0 the whole row stays blank.
            if (cell < options_.trace)
                DrawTraceCopy(entry, box);
        }
    }

    // A reading's ink: its tone's colour where the sheet has tone colours
    // (a syllable without a tone mark is of the neutral tone).
    QColor ReadingColour(const QString &reading) const
    {
        // Stays 5 unless some letter is marked: an unmarked letter yields 0 and changes nothing.
        int tone = 5;
        for (const QChar letter : reading) {
            if (const int marked = travennic::ToneMarkedBy(letter.unicode()))
                tone = marked;
        }
        // An empty colour means there is none for this tone, and the reading is then drawn in
        // plain ink.
        const std::string_view colour = travennic::ToneColour(options_.toneColours, tone);
        return colour.empty() ? kInk
                              : QColor(QString::fromLatin1(colour.data(), static_cast<qsizetype>(colour.size())));
    }

    void DrawHeading(const SheetCharacter &character, double y)
    {
        // The baseline lies 8 points above the bottom of the heading: for y = 40 it is at 60. The
        // character, readings and stroke count share it, with x moving right by each measured
        // width.
        const double baseline = y + kHeading - 8.0;
        double x = kMargin;
        painter_.setPen(kInk);
        const QFont big = KaiFont(20.0);
        painter_.setFont(big);
        painter_.drawText(Device(QPointF(x, baseline)), Name(character.character));
        x += Advance(big, Name(character.character)) + 10.0;
        if (options_.pinyin && !character.readings.empty()) {
            const QFont pinyin = PinyinFont(12.0);
            painter_.setFont(pinyin);
            for (std::size_t i = 0; i < character.readings.size(); ++i) {
                const QString reading = QString::fromStdString(character.readings[i]);
                painter_.setPen(ReadingColour(reading));
                painter_.drawText(Device(QPointF(x, baseline)), reading);
                x += Advance(pinyin, reading);
                if (i + 1 < character.readings.size()) {
                    // Back to ink for the comma, as the pen still has the colour of the reading
                    // before it.
                    painter_.setPen(kInk);
                    painter_.drawText(Device(QPointF(x, baseline)), QStringLiteral(", "));
                    x += Advance(pinyin, QStringLiteral(", "));
                }
            }
            x += 12.0;
        }
        if (character.strokes > 0) {
            painter_.setPen(kHeadingGrey);
            painter_.setFont(KaiFont(11.0));
            painter_.drawText(Device(QPointF(x, baseline)), QStringLiteral("共 %1 画").arg(character.strokes));
        }
    }

    // One cell per stroke: the strokes before it in ink, itself in red.
    void DrawSequence(const Entry &entry, double y)
    {
        const int strokes = static_cast<int>(entry.outlines.size());
        for (int stroke = 0; stroke < strokes; ++stroke) {
            // With 23 cells in a row, stroke 22 is the last of row 0 and stroke 23 starts row 1 at
            // column 0.
            const int row = stroke / sequenceInRow_;
            const int column = stroke % sequenceInRow_;
            const QRectF box(kMargin + column * kSequenceCell, y + row * kSequenceCell, kSequenceCell, kSequenceCell);
            DrawGrid(box, PracticeSheetOptions::Grid::Fang);
            // Goes from the first stroke up to this one, so the new stroke is painted last and
            // lies over those it crosses.
            for (int i = 0; i <= stroke; ++i)
                DrawStroke(entry.outlines[static_cast<std::size_t>(i)], box, i == stroke ? kNewStroke : kInk);
        }
    }

    void DrawTraceCopy(const Entry &entry, const QRectF &box)
    {
        if (!entry.outlines.empty()) {
            for (const QPainterPath &outline : entry.outlines)
                DrawStroke(outline, box, kTraceGrey);
            return;
        }
        // No strokes for it: the Kai font's glyph, as large as the cell
        // takes.
        painter_.setPen(kTraceGrey);
        // The box is in points, so its height serves directly for the font size: a 50-point cell
        // takes a 39-point glyph.
        painter_.setFont(KaiFont(box.height() * 0.78));
        painter_.drawText(Device(box), Qt::AlignCenter, Name(entry.character->character));
    }

    void DrawStroke(const QPainterPath &outline, const QRectF &box, const QColor &colour)
    {
        // A 22-point cell has 1.32 points of padding on each side, leaving 19.36 for the full size
        // of the stroke grid.
        const double pad = box.width() * kCellPadding;
        const double scale = (box.width() - 2 * pad) / StrokeOrderGrid::Size * kUnitsInPoint;
        // The outline is scaled first and moved second, though the calls read the other way round.
        // The grid's origin therefore lands on the padded corner of the cell, already in the
        // writer's units.
        QPainterPath path
            = QTransform::fromTranslate((box.left() + pad) * kUnitsInPoint, (box.top() + pad) * kUnitsInPoint)
                  .scale(scale, scale)
                  .map(outline);
        // Control points of curves are elements too and are rounded alike. None moves by more than
        // half a unit on either axis, 0.05 of a point.
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element point = path.elementAt(i);
            path.setElementPositionAt(i, std::round(point.x), std::round(point.y));
        }
        // The path encloses the stroke's whole shape, so filling it is enough, and a pen would
        // thicken it.
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour);
        painter_.drawPath(path);
    }

    void DrawGrid(const QRectF &box, PracticeSheetOptions::Grid grid)
    {
        // DrawStroke leaves its brush set, and drawRect below would fill the next cell with that
        // colour.
        painter_.setBrush(Qt::NoBrush);
        // Fang has the frame alone, Mi has the cross and the diagonals, and the remaining grid has
        // just the cross.
        if (grid != PracticeSheetOptions::Grid::Fang) {
            painter_.setPen(QPen(kGridColour, Device(0.4), Qt::DashLine));
            const QRectF cell = Device(box);
            const QPointF centre = cell.center();
            painter_.drawLine(QPointF(centre.x(), cell.top()), QPointF(centre.x(), cell.bottom()));
            painter_.drawLine(QPointF(cell.left(), centre.y()), QPointF(cell.right(), centre.y()));
            if (grid == PracticeSheetOptions::Grid::Mi) {
                painter_.drawLine(cell.topLeft(), cell.bottomRight());
                painter_.drawLine(cell.topRight(), cell.bottomLeft());
            }
        }
        painter_.setPen(QPen(kGridColour, Device(0.8)));
        painter_.drawRect(Device(box));
    }

    void DrawFooter(int page, int pages)
    {
        painter_.setPen(kHeadingGrey);
        painter_.setFont(KaiFont(9.0));
        // Reaches half its height into the bottom margin: on A4 it runs from 787 to 817, while
        // entries that fit the page end by 772.
        const QRectF footer(kMargin, pageSize_.height() - kMargin - kFooter / 2, width_, kFooter);
        painter_.drawText(Device(footer), Qt::AlignCenter, QStringLiteral("第 %1 页，共 %2 页").arg(page).arg(pages));
    }

    QPainter &painter_;
    QPdfWriter &writer_;
    const PracticeSheetOptions &options_;
    QSizeF pageSize_;
    double width_ = 0.0;
    double practiceCell_ = 0.0;
    int sequenceInRow_ = 1;
};

// The query tool's standard error carries the tool's own messages: Qt's
// notes and warnings of its set-up (a root user's missing XDG_RUNTIME_DIR)
// are not for its user. What is worse than a warning still gets through.
QtMessageHandler qtsOwnHandler = nullptr;

void OnlyQtsFailures(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The types are named singly because their numbers do not rise with severity: QtInfoMsg comes
    // after QtFatalMsg.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        qtsOwnHandler(type, context, message);
}

// Fonts need a Qt application; the query tool has none and may have no
// display. One is made for the time the sheet takes, where there is none.
std::unique_ptr<QGuiApplication> ApplicationIfNone()
{
    // An existing application is used as it is. The null returned leaves the caller nothing to
    // destroy, and the message handler stays as it was.
    if (QGuiApplication::instance() != nullptr)
        return nullptr;
    qtsOwnHandler = qInstallMessageHandler(OnlyQtsFailures);
#ifndef Q_OS_WIN
    // Must be set before the application is constructed, which is when the platform is picked. A
    // platform the user has named is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // QGuiApplication holds on to argc and argv for as long as it lives, so they are static and
    // not locals of this function.
    static int argc = 1;
    static char name[] = "travennic-query";
    static char *argv[] = { name, nullptr };
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

bool WritePracticeSheet(const std::string &path, const std::vector<SheetEntry> &entries,
    const PracticeSheetOptions &options, std::string &error)
{
    // Declared first so that it is destroyed last, after everything here that needs fonts or
    // painting.
    const std::unique_ptr<QGuiApplication> application = ApplicationIfNone();
    const QString name = QString::fromStdString(path);
    // Writes to a temporary file, so a return before the commit leaves whatever stood at the path
    // untouched.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        error = path + ": " + file.errorString().toStdString();
        return false;
    }
    {
        // The inner scope ends the painter and then the writer, in that order, which completes the
        // PDF before the file is committed.
        QPdfWriter writer(&file);
        writer.setResolution(kResolution);
        writer.setPageSize(
            QPageSize(options.paper == PracticeSheetOptions::Paper::Letter ? QPageSize::Letter : QPageSize::A4));
        // No margins on the writer, so its origin is the corner of the page. SheetPainter adds
        // kMargin itself.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QStringLiteral("字帖"));
        writer.setCreator(QStringLiteral("travennic"));
        QPainter painter(&writer);
        if (!painter.isActive()) {
            error = path + ": the PDF could not be drawn";
            file.cancelWriting();
            return false;
        }
        const std::vector<Entry> drawn = Entries(entries);
        SheetPainter(painter, writer, options).Draw(drawn);
    }
    // Also catches write errors from the drawing, such as a full disk, which the painter does not
    // report.
    if (!file.commit()) {
        error = path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace travennic
