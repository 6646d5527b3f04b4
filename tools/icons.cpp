// kestrin-icons: the program's icon as installed files, drawn by the same code
// that draws it in the program (components/AppIcon).
//
//   kestrin-icons <folder> <name>
//
// Writes <folder>/scalable/apps/<name>.svg and <folder>/<N>x<N>/apps/<name>.png
// for each size a desktop looks for, the layout of an icon theme folder.
#include "components/AppIcon.h"
#include "components/Look.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

const int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

QString prepared(const QString& folder, const QString& file)
{
    QDir().mkpath(folder);
    return folder + u'/' + file;
}

bool writeSvg(const QString& root, const QString& name)
{
    QSvgGenerator svg;
    svg.setFileName(prepared(root + QStringLiteral("/scalable/apps"), name + QStringLiteral(".svg")));
    svg.setSize(QSize(32, 32));
    svg.setViewBox(QRect(0, 0, 32, 32));
    svg.setTitle(QStringLiteral("Kestrin Editor"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    kestrin::PaintKestrinIcon(p);
    return p.end();
}

bool writePng(const QString& root, const QString& name, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        kestrin::PaintKestrinIcon(p);
    }
    const QString folder = root + QStringLiteral("/%1x%1/apps").arg(size);
    return image.save(prepared(folder, name + QStringLiteral(".png")), "PNG");
}

} // namespace

int main(int argc, char* argv[])
{
    // A build (a package build among them) runs outside any desktop session,
    // where Qt would warn that no runtime folder is set: the drawing needs
    // none, so it gets a private one of its own for the run.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace();
        if (runtime->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrin-icons <folder> <name>\n");
        return 2;
    }
    kestrin::InstallFontSubstitutes();
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    bool written = writeSvg(root, name);
    for (int size : kSizes)
        written = writePng(root, name, size) && written;
    if (!written) {
        std::fprintf(stderr, "kestrin-icons: could not write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
