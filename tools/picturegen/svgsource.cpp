// SPDX-License-Identifier: GPL-3.0-or-later
#include "svgsource.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>

namespace {

// An element without data-only belongs to every variant; with data-only="day night" it is kept for
// the variant "night" and dropped for "dusk".
bool inVariant(const QDomElement& e, const QString& variant) {
    if (!e.hasAttribute("data-only"))
        return true;
    return e.attribute("data-only").split(' ', Qt::SkipEmptyParts).contains(variant);
}

// Removes every child element for which drop() is true, depth first.
void prune(QDomElement parent, const std::function<bool(const QDomElement&)>& drop) {
    // The next sibling is taken before n may be removed, so that removing it does not lose the
    // place in the list.
    QDomNode n = parent.firstChild();
    while (!n.isNull()) {
        QDomNode next = n.nextSibling();
        if (n.isElement()) {
            QDomElement e = n.toElement();
            // A dropped element goes with its whole subtree; only kept elements are searched
            // further.
            if (drop(e))
                parent.removeChild(n);
            else
                prune(e, drop);
        }
        n = next;
    }
}

// An element without data-zone reads as zone 0, which never matches, since load keeps only zones 1
// to 255.
bool containsZone(const QDomElement& e, int zone) {
    if (e.attribute("data-zone").toInt() == zone)
        return true;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (containsZone(c, zone))
            return true;
    return false;
}

// Makes a zone's shapes solid white whatever colours and opacities the picture gives them.
void whiten(QDomElement e) {
    // Dropping style also drops any fill or stroke set inside it, so only the fill and stroke
    // attributes are left to recolour.
    for (const char* a : {"opacity", "fill-opacity", "stroke-opacity", "style", "filter"})
        e.removeAttribute(a);
    // A fill of "none" stays none, so an outline does not become a filled area that would claim
    // its inside for the zone.
    if (e.hasAttribute("fill") && e.attribute("fill") != "none")
        e.setAttribute("fill", "#ffffff");
    if (e.hasAttribute("stroke") && e.attribute("stroke") != "none")
        e.setAttribute("stroke", "#ffffff");
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        whiten(c);
}

} // namespace

bool SvgSource::load(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = "cannot open " + path;
        return false;
    }
    QString message;
    int line = 0;
    // On failure *error names the file and, for a parse error, the line; error is written through,
    // so it must not be null.
    if (!doc_.setContent(&f, &message, &line)) {
        *error = QString("%1:%2: %3").arg(path).arg(line).arg(message);
        return false;
    }
    QDomElement root = doc_.documentElement();
    // A width such as "100px" or "100.5" reads as 0, so the size is empty and the source refused.
    size_ = QSize(root.attribute("width").toInt(), root.attribute("height").toInt());
    if (size_.isEmpty()) {
        *error = path + ": the svg element needs whole-pixel width and height";
        return false;
    }
    maskName_ = root.attribute("data-mask");
    key_ = root.attribute("data-key");
    const QStringList vs = root.attribute("data-variants").split(' ', Qt::SkipEmptyParts);
    for (const QString& v : vs) {
        const qsizetype colon = v.indexOf(':');
        // "red:Ball2" draws the variant red into the file Ball2; a bare "red" uses red as both key
        // and file name.
        variants_.push_back(colon < 0 ? Variant{v, v} : Variant{v.left(colon), v.mid(colon + 1)});
    }
    // Without data-variants there is one variant with an empty key, named after the file: Ball.svg
    // gives Ball.
    if (variants_.empty())
        variants_.push_back({QString(), QFileInfo(path).completeBaseName()});

    std::function<void(const QDomElement&)> scan = [&](const QDomElement& e) {
        if (e.hasAttribute("data-crop")) {
            // The crop rectangle is the element's own whole-number x, y, width and height.
            crops_.push_back({e.attribute("data-crop"),
                              QRect(e.attribute("x").toInt(), e.attribute("y").toInt(),
                                    e.attribute("width").toInt(), e.attribute("height").toInt())});
        }
        if (e.hasAttribute("data-zone")) {
            // A mask byte holds zones 1 to 255; 0 is the absence of a zone.
            const int z = e.attribute("data-zone").toInt();
            // Out-of-range and repeated zones are skipped; zones keep the order they first appear
            // in the document.
            if (z >= 1 && z <= 255 && std::find(zones_.begin(), zones_.end(), z) == zones_.end())
                zones_.push_back(z);
        }
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            scan(c);
    };
    scan(root);
    return true;
}

QDomDocument SvgSource::pictureDom(const QString& variant) const {
    QDomDocument copy = doc_.cloneNode(true).toDocument();
    QDomElement root = copy.documentElement();
    prune(root, [&](const QDomElement& e) {
        // Hit areas and crop markers only guide picturegen, so they are never drawn into a
        // picture.
        return !inVariant(e, variant) || e.hasAttribute("data-hit") || e.hasAttribute("data-crop");
    });
    // What made the variants, crops and mask is done with; the key colour stays, since the
    // picture is flattened onto it wherever it is drawn.
    root.removeAttribute("data-variants");
    root.removeAttribute("data-mask");
    return copy;
}

QByteArray SvgSource::pictureDocument(const QString& variant) const {
    return pictureDom(variant).toByteArray();
}

QByteArray SvgSource::cropDocument(const QString& variant, QRect rect) const {
    QDomDocument copy = pictureDom(variant);
    QDomElement root = copy.documentElement();
    root.setAttribute("width", rect.width());
    root.setAttribute("height", rect.height());
    // The whole picture stays in the document but only rect is shown: rect (10,20,32,32) gives
    // viewBox "10 20 32 32" at 32 × 32.
    root.setAttribute(
        "viewBox",
        QString("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()));
    return copy.toByteArray();
}

QByteArray SvgSource::zoneDocument(int zone, const QString& variant) const {
    QDomDocument copy = doc_.cloneNode(true).toDocument();
    std::function<void(QDomElement)> keep = [&](QDomElement parent) {
        QDomNode n = parent.firstChild();
        while (!n.isNull()) {
            QDomNode next = n.nextSibling();
            if (n.isElement()) {
                QDomElement e = n.toElement();
                // Definitions are kept whole, whatever the variant, so a zone shape that uses them
                // still draws.
                if (e.tagName() == "defs") {
                    // gradients and clip paths stay available
                } else if (!inVariant(e, variant) || e.hasAttribute("data-crop")) {
                    parent.removeChild(n);
                } else if (e.attribute("data-zone").toInt() == zone) {
                    // A shape without a fill attribute is given a white one, since whiten
                    // recolours only fills that are present.
                    if (!e.hasAttribute("fill"))
                        e.setAttribute("fill", "#ffffff");
                    // The zone element is kept whole and whitened, but not searched further, so
                    // its texts and children stay.
                    whiten(e);
                } else if (containsZone(e, zone)) {
                    // An ancestor of the zone loses its opacity, so the zone is not thinned below
                    // the half-covered test in stampZone.
                    for (const char* a : {"opacity", "style", "filter"})
                        e.removeAttribute(a);
                    keep(e);
                } else {
                    parent.removeChild(n);
                }
            } else if (n.isText()) {
                // Loose text between the elements of an ancestor is dropped.
                parent.removeChild(n);
            }
            n = next;
        }
    };
    keep(copy.documentElement());
    return copy.toByteArray();
}
