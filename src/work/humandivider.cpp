// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/humandivider.h"

#include "village/humaninfo.h"
#include "work/human.h"
#include "work/humancontainer.h"

#include <algorithm>
#include <vector>

void THumanDivider::DragDrop(const QObject* /*source*/, int x, int y) {
    TUpdateBatch batch(*this);
    auto* target = dynamic_cast<THumanContainer*>(ContainerAt(x, y));
    // The target and every area a token came from are laid out again; that also puts
    // tokens dropped outside every area back into their rows.
    std::vector<TCustomContainer*> touched{target};
    for (TCustomCreature* c : dragged_) {
        if (std::find(touched.begin(), touched.end(), c->Container()) == touched.end()) {
            touched.push_back(c->Container());
        }
        if (target) {
            c->SetContainer(target);
            if (auto* human = dynamic_cast<THuman*>(c)) {
                human->Info->WorkKind = target->WorkKind;
            }
        }
    }
    for (TCustomContainer* c : touched) {
        if (auto* area = dynamic_cast<THumanContainer*>(c)) {
            area->Arrange();
        }
    }
}
