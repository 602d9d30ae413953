#include "U_Nota_Avulsa_Detalhe_Container.h"

#include "DBCtrls.h"
#include "U_Nota_Avulsa_Detalhe.h"

#include <QFormLayout>

QPointer<TF_Nota_Avulsa_Detalhe_Container> F_Nota_Avulsa_Detalhe_Container;

TF_Nota_Avulsa_Detalhe_Container::TF_Nota_Avulsa_Detalhe_Container(QObject *AOwner, TF_Nota_Avulsa_Detalhe *nota)
    : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Nota_Avulsa_Detalhe_Container"));
    SetCaption(QStringLiteral("Detalhes Container"));
    TDataSource *ds = &nota->DS_Container;
    auto *form = new QFormLayout;
    DBEditOS = new TDBEdit(this, QStringLiteral("DBEditOS"));
    DBEditOS->SetDataSource(ds);
    DBEditOS->SetDataField(QStringLiteral("NUMERO_OS"));
    form->addRow(QString::fromUtf8("Número OS"), DBEditOS);
    DBEditContainer = new TDBEdit(this, QStringLiteral("DBEditContainer"));
    DBEditContainer->SetDataSource(ds);
    DBEditContainer->SetDataField(QStringLiteral("NUMERO_CONTAINER"));
    form->addRow(QString::fromUtf8("Número Container"), DBEditContainer);
    Q_TipoContainer.SQL.SetText(QStringLiteral("SELECT codigo, descricao FROM erp_fis.v_tipo_container ORDER BY descricao"));
    DS_TipoContainer.SetDataSet(&Q_TipoContainer);
    DBLookupTipo = new TDBLookupComboBox(this, QStringLiteral("DBLookupTipo"));
    DBLookupTipo->SetDataSource(ds);
    DBLookupTipo->SetDataField(QStringLiteral("TIPO_CONTAINER"));
    DBLookupTipo->SetListSource(&DS_TipoContainer);
    DBLookupTipo->SetKeyField(QStringLiteral("CODIGO"));
    DBLookupTipo->SetListField(QStringLiteral("DESCRICAO"));
    form->addRow(QStringLiteral("Tipo Container"), DBLookupTipo);
    ClientLayout()->addLayout(form);
    FirstTabField = DBEditOS;
    resize(420, 200);
}

TF_Nota_Avulsa_Detalhe_Container::~TF_Nota_Avulsa_Detalhe_Container()
{
    DBLookupTipo->SetListSource(nullptr);
}

void TF_Nota_Avulsa_Detalhe_Container::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    Q_TipoContainer.Close();
    Q_TipoContainer.Open();
}
