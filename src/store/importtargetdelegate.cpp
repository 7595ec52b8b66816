/*
 * Supplies the mapping table's editor: a combo box listing each import target, with the target's
 * id as item data. The editor reads the model's EditRole value to preselect an item and writes the
 * chosen id back as EditRole.
 */
#include "store/importtargetdelegate.h"

#include "store/importmappingmodel.h"

#include <QComboBox>

QWidget *ImportTargetDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cboCampo"));
    for (const int target : ImportMappingModel::targets())
        combo->addItem(ImportMappingModel::targetText(target), target);
    combo->setMaxVisibleItems(16);
    // A choice is taken at once, without waiting for the focus to move.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        // createEditor is const but emitting needs a non-const object. Committing and closing on
        // activation stores a choice at once.
        auto *self = const_cast<ImportTargetDelegate *>(this);
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

void ImportTargetDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    // findData gives -1 for a value not in the list, which leaves the combo with no current item.
    combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole)));
}

void ImportTargetDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *combo = static_cast<QComboBox *>(editor);
    model->setData(index, combo->currentData(), Qt::EditRole);
}
