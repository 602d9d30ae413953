#include "U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

#include "DBCtrls.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include <QAbstractButton>
#include <QFormLayout>

TF_Nota_Entrada_Detalhe_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Tributacao_Novo(QObject *AOwner,
                                                                                 TF_Nota_Entrada_Detalhe_Novo *editor)
    : TF_DetailGrid2(AOwner), Editor(editor)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Tributacao_Novo"));
    SetCaption(QStringLiteral("Nota Entrada Tributação Detalhe "));
    TDataSource *ds = &editor->DS_Grid_Tributacao;
    auto *f = new QFormLayout;
    auto edit = [&](const char *nome, const char *campo) {
        auto *e = new TDBEdit(this, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    auto radio = [&](const char *nome, const char *caption, const char *campo, const QStringList &itens) {
        auto *r = new TDBRadioGroup(this, QString::fromLatin1(nome), QString::fromUtf8(caption));
        r->SetDataSource(ds);
        r->SetDataField(QString::fromLatin1(campo));
        for (int i = 0; i < itens.size(); ++i) {
            r->Items->Add(itens[i]);
            r->Values->Add(QString::number(i + 1));
        }
        return r;
    };
    DBEdit_Base = edit("DBEdit_Base", "BASE_CALCULO");
    f->addRow(QStringLiteral("Base Cálculo"), DBEdit_Base);
    rgImposto = radio("rgImposto", "Tipo Imposto", "CODIGO_TIPO_IMPOSTO", {QStringLiteral("ICMS"), QStringLiteral("IPI")});
    rgImposto->SetColumns(2);
    f->addRow(rgImposto);
    rgTipo = radio("rgTipo", "Tipo", "CODIGO_TIPO_TRIBUTACAO",
                   {QStringLiteral("Tributado"), QStringLiteral("Isentas"), QStringLiteral("Outras"), QStringLiteral("Diferença"),
                    QStringLiteral("Substituição Tributária")});
    rgTipo->SetColumns(3);
    f->addRow(rgTipo);
    DBEdit_Aliquota = edit("DBEdit_Aliquota", "ALIQUOTA");
    f->addRow(QStringLiteral("Alíquota"), DBEdit_Aliquota);
    DBEdit_Valor = edit("DBEdit_Valor", "IMPOSTO_CREDITADO");
    f->addRow(QStringLiteral("Valor Imposto"), DBEdit_Valor);
    DBEdit_AliquotaCorresp = edit("DBEdit_AliquotaCorresp", "ALIQUOTA_ICMS_CORRESP");
    f->addRow(QStringLiteral("Alíquota Correspondente"), DBEdit_AliquotaCorresp);
    DBMemo_Observacoes = new TDBMemo(this, QStringLiteral("DBMemo_Observacoes"));
    DBMemo_Observacoes->SetDataSource(ds);
    DBMemo_Observacoes->SetDataField(QStringLiteral("OBSERVACOES"));
    DBMemo_Observacoes->setMaximumHeight(60);
    f->addRow(QStringLiteral("Observações"), DBMemo_Observacoes);
    ClientLayout()->addLayout(f);
    FirstTabField = DBEdit_Base;
    rgImposto->OnClick = [this](TObject *) { HabilitaCampos(); };
    rgTipo->OnClick = [this](TObject *s) { TipoExit(s); };
    DBEdit_Aliquota->OnExit = [this](TObject *s) { AliquotaExit(s); };
    setMinimumWidth(460);
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    TQuery &q = Editor->Q_Grid_Tributacao;
    if ((q.State() == dsInsert || q.State() == dsEdit) && q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger() != 1 &&
        q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger() != 2) {
        q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsInteger(1);
        q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->SetAsInteger(1);
    }
    HabilitaCampos();
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::HabilitaCampos()
{
    TQuery &q = Editor->Q_Grid_Tributacao;
    const bool frete = Editor->H("EH_FRETE")->AsInteger() == 1;
    const bool inserindo = q.State() == dsInsert;
    const bool manual = !frete && (inserindo || (q.State() == dsEdit && q.FieldByName(QStringLiteral("ORIGEM"))->AsString() ==
                                                                         QLatin1String("M")));
    if (manual && inserindo && q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger() != 3)
        q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->SetAsInteger(2);
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit_Base, rgImposto, rgTipo})
        w->setEnabled(manual);
    // Of the taxation types only exempt and other lines are typed.
    for (int i = 0; i < 5; ++i)
        if (QAbstractButton *b = rgTipo->Buttons(i))
            b->setEnabled(manual && (i == 1 || i == 2));
    for (TDBEdit *e : {DBEdit_Aliquota, DBEdit_Valor}) {
        e->setEnabled(false);
        e->SetColor(clMenu);
    }
    DBEdit_AliquotaCorresp->setEnabled(manual);
    DBEdit_AliquotaCorresp->SetColor(manual ? clWindow : clMenu);
    DBMemo_Observacoes->setEnabled(manual || (!frete && q.State() != dsInsert));
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::AliquotaExit(TObject *)
{
    TQuery &q = Editor->Q_Grid_Tributacao;
    if (q.State() != dsInsert && q.State() != dsEdit)
        return;
    q.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))
        ->SetAsFloat(q.FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat() * q.FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat() / 100);
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::TipoExit(TObject *)
{
    TQuery &q = Editor->Q_Grid_Tributacao;
    if (q.State() != dsInsert)
        return;
    q.FieldByName(QStringLiteral("OBSERVACOES"))
        ->SetAsString(Editor->Observacao_Imposto(Editor->Edit1->Text().trimmed().toInt(),
                                                 q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger(),
                                                 q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger(),
                                                 Editor->H("CODIGO_EMPRESA")->AsInteger()));
}
