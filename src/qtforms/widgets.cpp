#include "qtforms/widgets.h"

#include "qtforms/zoom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QStyleOptionGroupBox>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <system_error>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace qtforms {

QColor toQColor(forms::Color c)
{
    return QColor(c.r, c.g, c.b);
}

void installFontSubstitutions()
{
    const QStringList candidates = {"IPAGothic",    "IPAexGothic", "Noto Sans CJK JP",
                                    "Noto Sans JP", "VL Gothic",   "Takao Gothic"};
    QStringList installed;
    const QStringList families = QFontDatabase::families();
    for (const QString &candidate : candidates) {
        if (families.contains(candidate)) {
            installed << candidate;
        }
    }
    if (installed.isEmpty()) {
        installed = candidates;
    }
    QFont::insertSubstitutions(QString::fromUtf8(forms::defaultFontName), installed);
}

QFont toQFont(const forms::Font &font, int zoomPercent)
{
    QFont f(QString::fromStdString(font.name));
    f.setPixelSize(designPixelSize(font.size, zoomPercent));
    f.setBold(font.bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

namespace {

// The file of a picture that is read for a scale (device pixels per design
// pixel): its twice-size version when drawn larger and there is one. Sets
// twice when it is that one.
QString fileToRead(const QString &file, qreal scale, bool *twice)
{
    *twice = false;
    if (scale > 1.0) {
        const QFileInfo info(file);
        const QString stem = info.path() + u'/' + info.completeBaseName() + QStringLiteral("@2x.");
        for (const QString &suffix : {info.suffix(), QStringLiteral("png")}) {
            const QString name = stem + suffix;
            if (QFileInfo::exists(name)) {
                *twice = true;
                return name;
            }
        }
    }
    return file;
}

#ifdef __linux__
struct Mapping
{
    void *area;
    std::size_t length;
};

void unmapImageMemory(void *info)
{
    auto *mapping = static_cast<Mapping *>(info);
    munmap(mapping->area, mapping->length);
    delete mapping;
}
#endif

// An empty picture of the size and kind the reader is about to read, for the
// reader to fill, when it is a large one (the island at 200 % is 5 MB): its
// memory is mapped in large pages where the system has them and made ready
// in one go. Touched a page of 4 KiB at a time, as plain memory is, such a
// picture costs more in page faults than in reading. A null image otherwise,
// and the reader makes its own.
QImage largeImageFor(QImageReader &reader)
{
#ifdef __linux__
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (!size.isValid() || format == QImage::Format_Invalid || size.width() > 32768
        || size.height() > 32768) {
        return QImage();
    }
    const std::size_t bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    const std::size_t bytesPerLine = (std::size_t(size.width()) * bitsPerPixel + 31) / 32 * 4;
    const std::size_t length = bytesPerLine * std::size_t(size.height());
    constexpr std::size_t largePage = std::size_t(2) << 20;
    if (bitsPerPixel == 0 || length < largePage) {
        return QImage();
    }
    // Room to start the picture on a large page's edge.
    const std::size_t mapped = (length + largePage - 1) / largePage * largePage + largePage;
    void *area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) {
        return QImage();
    }
    auto *start = reinterpret_cast<uchar *>((reinterpret_cast<std::uintptr_t>(area) + largePage - 1)
                                            & ~std::uintptr_t(largePage - 1));
    // Both only advice: without large pages or the populating call the
    // memory is simply touched page by page as the reader fills it.
    madvise(start, length, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    madvise(start, length, MADV_POPULATE_WRITE);
#endif
    return QImage(start, size.width(), size.height(), qsizetype(bytesPerLine), format,
                  unmapImageMemory, new Mapping {area, mapped});
#else
    Q_UNUSED(reader);
    return QImage();
#endif
}

// Reads a picture file by the format its suffix names, with the handler Qt
// has built in for it: asking every image plugin whether it can read a
// file first would load them all (and the libraries they need) at the
// start. A file whose contents are not what its suffix says is read by
// looking at its contents instead.
QImage decodeImage(const QString &name)
{
    QImage image;
    const QByteArray format = QFileInfo(name).suffix().toLower().toLatin1();
    if (format == "png" || format == "bmp") {
        QImageReader reader(name, format);
        reader.setAutoDetectImageFormat(false);
        image = largeImageFor(reader);
        if (reader.read(&image)) {
            return image;
        }
    }
    image.load(name);
    return image;
}

// Pictures being read ahead, by the file that is read, and the threads that
// read them. Only the main thread touches the lists.
struct ReadAhead
{
    QString name;
    std::future<QImage> image;
};

std::vector<ReadAhead> &readAheads()
{
    static std::vector<ReadAhead> list;
    return list;
}

std::vector<std::future<void>> &readers()
{
    static std::vector<std::future<void>> list;
    return list;
}

// The picture read ahead from this file, waiting for it if need be; found
// says whether there was one.
QImage takeReadAhead(const QString &name, bool *found)
{
    auto &list = readAheads();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->name == name) {
            QImage image = it->image.get();
            list.erase(it);
            *found = true;
            return image;
        }
    }
    *found = false;
    return QImage();
}

} // namespace

void readPicturesAhead(const std::vector<std::string> &paths, int zoomPercent,
                       qreal devicePixelRatio)
{
    const qreal scale = zoomPercent / 100.0 * devicePixelRatio;
    struct Job
    {
        QString name;
        std::promise<QImage> image;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    for (const std::string &path : paths) {
        bool twice = false;
        const QString name = fileToRead(QString::fromStdString(path), scale, &twice);
        if (QFileInfo::exists(name)) {
            jobs->push_back({name, {}});
            readAheads().push_back({name, jobs->back().image.get_future()});
        }
    }
    if (jobs->empty()) {
        return;
    }
    // One thread reads them in turn, in the order given.
    try {
        readers().push_back(std::async(std::launch::async, [jobs] {
            for (Job &job : *jobs) {
                QImage image;
                try {
                    image = decodeImage(job.name);
                } catch (...) {
                    // Not read: an empty picture, as a failed read gives.
                }
                job.image.set_value(std::move(image));
            }
        }));
    } catch (const std::system_error &) {
        // No thread to be had: the window reads its pictures itself.
        auto &ahead = readAheads();
        ahead.erase(ahead.end() - static_cast<std::ptrdiff_t>(jobs->size()), ahead.end());
    }
}

ReadAheadScope::~ReadAheadScope()
{
    finishReadingAhead();
}

void finishReadingAhead()
{
    for (std::future<void> &reader : readers()) {
        reader.wait();
    }
    readers().clear();
    readAheads().clear();
}

QPixmap loadPicture(const std::string &path, int zoomPercent, qreal devicePixelRatio,
                    QSize stretchTo)
{
    const QString file = QString::fromStdString(path);
    const qreal scale = zoomPercent / 100.0 * devicePixelRatio;
    QString key = file + u'@' + QString::number(scale);
    if (stretchTo.isValid()) {
        key += u'>' + QString::number(stretchTo.width()) + u'x'
            + QString::number(stretchTo.height());
    }
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return pixmap;
    }
    // Read as an image, whose pixels are its own: a pixmap loaded from a
    // file is also in the pixmap cache under the file's name, and the
    // slightest change to it (its pixel ratio) would copy the whole
    // picture.
    bool twice = false;
    const QString name = fileToRead(file, scale, &twice);
    bool readAhead = false;
    QImage image = takeReadAhead(name, &readAhead);
    if (!readAhead) {
        image = decodeImage(name);
    }
    // The pixels of the source per pixel of the 100 % drawing.
    qreal sourceScale = twice && !image.isNull() ? 2.0 : 1.0;
    if (image.isNull() && twice) {
        image = decodeImage(file);
    }
    if (!image.isNull()) {
        const QSize wanted = stretchTo.isValid()
            ? stretchTo
            : QSize(static_cast<int>(std::lround(image.width() * scale / sourceScale)),
                    static_cast<int>(std::lround(image.height() * scale / sourceScale)));
        if (wanted != image.size() && !wanted.isEmpty()) {
            image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        image.setDevicePixelRatio(devicePixelRatio);
        pixmap = QPixmap::fromImage(std::move(image));
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void bringToFront(QWidget *window)
{
    // Offscreen windows take the activation (tests rely on it) but cannot
    // be raised.
    static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen")
        && QGuiApplication::platformName() != QLatin1String("minimal");
    if (canRaise) {
        window->raise();
    }
    if (QGuiApplication::platformName() != QLatin1String("minimal")) {
        window->activateWindow();
    }
}

int smallestPixelSize(int zoomPercent)
{
    // Eight points, at the zoom and never less: smaller lettering is too
    // hard for a child to read.
    const double exact = 8 * 4.0 / 3.0 * zoomPercent / 100.0;
    return std::max(designPixelSize(8), static_cast<int>(std::ceil(exact - 1e-6)));
}

int letteringFloor(int zoomPercent)
{
    return static_cast<int>(std::ceil(10.0 * zoomPercent / 100.0 - 1e-6));
}

qreal letteringSize(const FittedText &fit)
{
    return QFontInfo(fit.font).pixelSize() * fit.stretch;
}

FitRules fitRulesAt(int zoomPercent)
{
    FitRules rules;
    rules.minPixelSize = smallestPixelSize(zoomPercent);
    // A hair under the floor's share, so that lettering squeezed to the
    // floor exactly is not taken for smaller by the rounding of widths.
    rules.minStretch
        = std::min(1.0, double(letteringFloor(zoomPercent)) / rules.minPixelSize) - 1e-6;
    return rules;
}

QColor lineColorOn(QColor ground)
{
    const double luminance
        = 0.299 * ground.redF() + 0.587 * ground.greenF() + 0.114 * ground.blueF();
    const QColor toward = luminance < 0.6 ? QColor(Qt::white) : QColor(Qt::black);
    const double share = luminance < 0.6 ? 0.7 : 0.45;
    auto mix = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(static_cast<float>(mix(ground.redF(), toward.redF())),
                            static_cast<float>(mix(ground.greenF(), toward.greenF())),
                            static_cast<float>(mix(ground.blueF(), toward.blueF())));
}

TextLabel::TextLabel(QWidget *parent)
    : QLabel(parent)
{ }

void TextLabel::setZoom(int percent)
{
    if (percent != m_zoom) {
        m_zoom = percent;
        m_key.clear();
        update();
    }
}

FittedText TextLabel::fitIn(QRect box) const
{
    FitRules rules = fitRulesAt(m_zoom);
    rules.wrap = wordWrap();
    return fitText(text(), font(), box.size(), rules);
}

QRect TextLabel::textBox() const
{
    fittedText();
    return m_box;
}

FittedText TextLabel::fittedText() const
{
    const int m = margin();
    const QRect box = contentsRect().adjusted(m, m, -m, -m);
    const bool filled = autoFillBackground() && frameShape() == QFrame::NoFrame;
    const QString key = text() + QChar(0x1f) + font().key() + QChar(0x1f)
        + QString::number(box.width()) + "x" + QString::number(box.height())
        + (wordWrap() ? "w" : "") + (filled ? "f" : "");
    if (key == m_key) {
        return m_fit;
    }
    m_key = key;
    m_box = box;
    m_fit = fitIn(box);
    if (filled) {
        // Lettering on a filled ground keeps off its edges where it still
        // fits as it is without them.
        const int air = std::min(zoom::scaled(6, m_zoom), QFontMetrics(font()).height() / 4);
        const QRect inner = box.adjusted(air, air, -air, -air);
        const FittedText aired = fitIn(inner);
        if (aired.fits && aired.font.pixelSize() == m_fit.font.pixelSize()
            && aired.stretch == m_fit.stretch && aired.lines.size() == m_fit.lines.size()) {
            m_box = inner;
            m_fit = aired;
        }
    }
    if (!m_fit.fits) {
        qWarning("qtforms: the text of %s does not fit its place even at eight points: %s",
                 qPrintable(objectName()), qPrintable(text()));
    }
    return m_fit;
}

int TextLabel::textHeightForWidth(int width) const
{
    const int m = margin();
    const int chrome = 2 * (frameWidth() + m);
    FitRules rules;
    rules.minPixelSize = font().pixelSize();
    rules.wrap = true;
    const FittedText fit = fitText(text(), font(), QSize(width - chrome, 1 << 20), rules);
    return static_cast<int>(std::ceil(fit.size.height())) + chrome;
}

void TextLabel::paintEvent(QPaintEvent *event)
{
    if (text().isEmpty() || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    p.setPen(palette().color(foregroundRole()));
    drawFittedText(p, textBox(), fittedText(), alignment());
}

GridDelegate::GridDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

QRect GridDelegate::textBox(const QRect &cell) const
{
    // Cells keep a thin margin.
    const int across = zoom::scaled(2, m_zoom);
    const int down = zoom::scaled(1, m_zoom);
    return cell.adjusted(across, down, -across, -down);
}

FittedText GridDelegate::fit(const QString &text, const QFont &font, QSize box) const
{
    const QString key = text + QChar(0x1f) + font.key() + QChar(0x1f) + QString::number(box.width())
        + "x" + QString::number(box.height()) + "@" + QString::number(m_zoom);
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd()) {
        return *it;
    }
    const FitRules rules = fitRulesAt(m_zoom);
    // Grids change their texts page by page; what was laid out before is
    // not kept for ever.
    if (m_cache.size() > 2000) {
        m_cache.clear();
    }
    const FittedText fitted = fitText(text, font, box, rules);
    if (!fitted.fits) {
        qWarning("qtforms: a grid cell's text does not fit even at eight points: %s",
                 qPrintable(text));
    }
    return *m_cache.insert(key, fitted);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (text.isEmpty()) {
        return;
    }
    const QRect box = textBox(opt.rect);
    painter->save();
    painter->setPen(opt.palette.color(QPalette::Text));
    drawFittedText(*painter, box, fit(text, opt.font, box.size()), opt.displayAlignment);
    painter->restore();
}

FittedText GridDelegate::fittedText(const QTableWidget *table, int row, int column) const
{
    const QTableWidgetItem *item = table->item(row, column);
    const QRect cell = table->visualRect(table->model()->index(row, column));
    return fit(item ? item->text() : QString(), table->font(), textBox(cell).size());
}

namespace {

// Row heights of a ListWidget.
class RowDelegate : public QStyledItemDelegate
{
public:
    RowDelegate(ListWidget *list, std::function<int(int)> height)
        : QStyledItemDelegate(list)
        , m_height(std::move(height))
    { }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_height(index.row()));
        return size;
    }

private:
    std::function<int(int)> m_height;
};

} // namespace

ListWidget::ListWidget(QWidget *parent)
    : QListWidget(parent)
{
    // Items are drawn as they are: the exam order list keeps each topic's
    // number past the visible width on purpose.
    setTextElideMode(Qt::ElideNone);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new RowDelegate(this, [this](int row) {
        // The height shared out: the rows in any view of m_rows of them add
        // up to the whole height.
        const int view = std::max(1, contentsRect().height());
        const int base = view / m_rows;
        return base + (row % m_rows < view % m_rows ? 1 : 0);
    }));
}

void ListWidget::fitRows()
{
    const int natural = QFontMetrics(font()).height() + 4;
    const int rows = std::max(1, contentsRect().height() / natural);
    if (rows != m_rows) {
        m_rows = rows;
    }
    scheduleDelayedItemsLayout();
}

void ListWidget::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    fitRows();
}

void ListWidget::changeEvent(QEvent *event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitRows();
    }
}

FrameBox::FrameBox(QWidget *parent)
    : QGroupBox(parent)
{ }

void FrameBox::setZoom(int percent)
{
    if (percent != m_zoom) {
        m_zoom = percent;
        update();
    }
}

void FrameBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionGroupBox opt;
    initStyleOption(&opt);
    const QRect frame
        = style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, this);
    const QRect title
        = style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, this);
    // The title by the style, the border by us.
    QStyleOptionGroupBox titleOnly = opt;
    titleOnly.subControls = QStyle::SC_GroupBoxLabel;
    style()->drawComplexControl(QStyle::CC_GroupBox, &titleOnly, &p, this);

    QRegion clip(rect());
    if (!opt.text.isEmpty()) {
        clip -= QRegion(title.adjusted(-2, 0, 2, 0));
    }
    p.setClipRegion(clip);
    p.setRenderHint(QPainter::Antialiasing);
    const int width = zoom::scaled(1, m_zoom);
    const qreal inset = width / 2.0;
    const qreal radius = 3.0 * m_zoom / 100.0;
    p.setPen(QPen(lineColorOn(palette().color(QPalette::Window)), width));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(frame).adjusted(inset, inset, -inset, -inset), radius, radius);
}

OptionWidget::OptionWidget(QWidget *parent)
    : QRadioButton(parent)
{
    // The runtime decides which option of a group is selected.
    setAutoExclusive(false);
}

void OptionWidget::paintEvent(QPaintEvent *event)
{
    QRadioButton::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        const int width = std::max(2, height() / 12);
        painter.setPen(QPen(focusFrameColor(), width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
    }
}

LineWidget::LineWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LineWidget::setLine(QPoint from, QPoint to, int width, QColor color)
{
    const int pad = width / 2 + 1;
    QRect box = QRect(from, to).normalized().adjusted(-pad, -pad, pad, pad);
    setGeometry(box);
    m_from = from - box.topLeft();
    m_to = to - box.topLeft();
    m_width = width;
    m_color = color;
    update();
}

void LineWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_color, std::max(1, m_width), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(m_from, m_to);
}

ShapeWidget::ShapeWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setShape(forms::ShapeType type, bool filled, QColor fill, int borderWidth,
                           QColor border, bool opaqueBack, QColor back)
{
    m_type = type;
    m_filled = filled;
    m_fill = fill;
    m_borderWidth = borderWidth;
    m_border = border;
    m_opaqueBack = opaqueBack;
    m_back = back;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = m_borderWidth > 0 ? m_borderWidth / 2.0 : 0.0;
    QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_type == forms::ShapeType::Square || m_type == forms::ShapeType::Circle) {
        const qreal side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    p.setPen(m_borderWidth > 0 ? QPen(m_border, m_borderWidth) : Qt::NoPen);
    QBrush brush = Qt::NoBrush;
    if (m_filled) {
        brush = m_fill;
    } else if (m_opaqueBack) {
        brush = m_back;
    }
    p.setBrush(brush);
    switch (m_type) {
    case forms::ShapeType::Oval:
    case forms::ShapeType::Circle:
        p.drawEllipse(r);
        break;
    case forms::ShapeType::RoundedRectangle:
        p.drawRoundedRect(r, r.height() / 6, r.height() / 6);
        break;
    default:
        p.drawRect(r);
        break;
    }
}

} // namespace qtforms

namespace qtforms {

namespace {

void takeSmaller(std::optional<Lettering> &smallest, qreal pixels, const QWidget &widget,
                 const QString &text)
{
    if (!smallest || pixels < smallest->pixels) {
        smallest = Lettering {pixels, widget.objectName(), text};
    }
}

qreal plainSize(const QFont &font)
{
    return QFontInfo(font).pixelSize();
}

} // namespace

std::optional<Lettering> smallestLettering(const QWidget &window)
{
    std::optional<Lettering> smallest;
    const QRect shown = window.rect();
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window)
            || !QRect(w->mapTo(&window, QPoint(0, 0)), w->size()).intersects(shown)) {
            continue;
        }
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            if (label->text().isEmpty() || !label->pixmap().isNull()) {
                continue;
            }
            if (const auto *fitted = dynamic_cast<const TextLabel *>(label)) {
                takeSmaller(smallest, letteringSize(fitted->fittedText()), *w, label->text());
            } else {
                takeSmaller(smallest, plainSize(label->font()), *w, label->text());
            }
        } else if (const auto *table = qobject_cast<const QTableWidget *>(w)) {
            const auto *delegate = dynamic_cast<const GridDelegate *>(table->itemDelegate());
            const QRect view = table->viewport()->rect();
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QTableWidgetItem *item = table->item(r, c);
                    if (!item || item->text().isEmpty() || table->isRowHidden(r)
                        || table->isColumnHidden(c)
                        || !table->visualRect(table->model()->index(r, c)).intersects(view)) {
                        continue;
                    }
                    const QString where = w->objectName() + QStringLiteral(" %1,%2").arg(r).arg(c);
                    const qreal pixels = delegate ? letteringSize(delegate->fittedText(table, r, c))
                                                  : plainSize(table->font());
                    if (!smallest || pixels < smallest->pixels) {
                        smallest = Lettering {pixels, where, item->text()};
                    }
                }
            }
        } else if (const auto *list = qobject_cast<const QListWidget *>(w)) {
            for (int i = 0; i < list->count(); ++i) {
                const QListWidgetItem *item = list->item(i);
                if (!item->text().isEmpty() && !item->isHidden()) {
                    takeSmaller(smallest, plainSize(item->font()), *w, item->text());
                }
            }
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (!button->text().isEmpty()) {
                takeSmaller(smallest, plainSize(button->font()), *w, button->text());
            }
        } else if (const auto *frame = qobject_cast<const QGroupBox *>(w)) {
            if (!frame->title().isEmpty()) {
                takeSmaller(smallest, plainSize(frame->font()), *w, frame->title());
            }
        } else if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
                   || qobject_cast<const QComboBox *>(w)) {
            // Typed text: drawn at the box's own font, empty or not.
            takeSmaller(smallest, plainSize(w->font()), *w, QString());
        }
    }
    return smallest;
}

} // namespace qtforms
