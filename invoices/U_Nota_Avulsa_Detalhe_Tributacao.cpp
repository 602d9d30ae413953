#include "U_Nota_Avulsa_Detalhe_Tributacao.h"

#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Math.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Nota_Avulsa_Detalhe.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>

QPointer<TF_Nota_Avulsa_Detalhe_Tributacao> F_Nota_Avulsa_Detalhe_Tributacao;

TF_Nota_Avulsa_Detalhe_Tributacao::TF_Nota_Avulsa_Detalhe_Tributacao(QObject *AOwner, TF_Nota_Avulsa_Detalhe *nota)
    : TF_DetailGrid2(AOwner), NotaDetalhe(nota)
{
    SetName(QStringLiteral("F_Nota_Avulsa_Detalhe_Tributacao"));
    SetCaption(QString::fromUtf8("Tributação Nota Avulsa"));
    TDataSource *ds = &nota->DS_Tributacao;
    auto *g = new QGridLayout;
    auto edit = [&](const char *nome, const char *campo, int largura) {
        auto *e = new TDBEdit(this, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(largura);
        return e;
    };
    auto texto = [&](const char *nome, const char *campo) {
        auto *t = new TDBText(this, QString::fromLatin1(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(campo));
        return t;
    };
    DBEdit1 = edit("DBEdit1", "CODIGO_NATUREZA_OPERACAO", 90);
    DBText1 = texto("DBText1", "NOME_NATUREZA_OPERACAO");
    DBEdit1->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit1Exit);
    g->addWidget(new QLabel(QString::fromUtf8("Natureza Operação"), this), 0, 0);
    g->addWidget(DBEdit1, 0, 1);
    g->addWidget(DBText1, 0, 2);
    DBEdit3 = edit("DBEdit3", "CODIGO_TIPO_IMPOSTO", 90);
    DBText3 = texto("DBText3", "DESCRICAO_TIPO_IMPOSTO");
    DBEdit3->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit3Exit);
    g->addWidget(new QLabel(QStringLiteral("Tipo Imposto"), this), 1, 0);
    g->addWidget(DBEdit3, 1, 1);
    g->addWidget(DBText3, 1, 2);
    AdrockDBRadioGroup2 = new TDBRadioGroup(this, QStringLiteral("AdrockDBRadioGroup2"), QString::fromUtf8("Tipo Tributação"));
    for (const char *item : {"Tributado", "Isentas", "Outras", "Substituição Tributária"})
        AdrockDBRadioGroup2->Items->Add(QString::fromUtf8(item));
    for (const char *valor : {"1", "2", "3", "5"})
        AdrockDBRadioGroup2->Values->Add(QString::fromLatin1(valor));
    AdrockDBRadioGroup2->SetDataSource(ds);
    AdrockDBRadioGroup2->SetDataField(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"));
    AdrockDBRadioGroup2->OnClick = [this](TObject *) { HabilitaDesabilita(); };
    AdrockDBRadioGroup2->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Tributacao::AdrockDBRadioGroup2Exit);
    g->addWidget(AdrockDBRadioGroup2, 2, 0, 1, 3);
    Label4 = new QLabel(QString::fromUtf8("Base Cálculo"), this);
    DBEdit4 = edit("DBEdit4", "BASE_CALCULO", 120);
    g->addWidget(Label4, 3, 0);
    g->addWidget(DBEdit4, 3, 1);
    DBEdit5 = edit("DBEdit5", "ALIQUOTA", 90);
    DBEdit5->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit5Exit);
    g->addWidget(new QLabel(QString::fromUtf8("Alíquota"), this), 4, 0);
    g->addWidget(DBEdit5, 4, 1);
    DBEdit2 = edit("DBEdit2", "IMPOSTO_DEBITADO", 120);
    g->addWidget(new QLabel(QStringLiteral("Imposto Debitado"), this), 5, 0);
    g->addWidget(DBEdit2, 5, 1);
    DBEdit6 = edit("DBEdit6", "ALIQUOTA_ICMS_CORRESP", 90);
    g->addWidget(new QLabel(QString::fromUtf8("Alíquota Correspondente"), this), 6, 0);
    g->addWidget(DBEdit6, 6, 1);
    DBEdit7 = edit("DBEdit7", "OBSERVACOES", 400);
    g->addWidget(new QLabel(QString::fromUtf8("Observações"), this), 7, 0);
    g->addWidget(DBEdit7, 7, 1, 1, 2);
    g->setColumnStretch(2, 1);
    ClientLayout()->addLayout(g);
    FirstTabField = DBEdit1;
    resize(560, 380);
}

void TF_Nota_Avulsa_Detalhe_Tributacao::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    AdrockDBRadioGroup2Exit(AdrockDBRadioGroup2);
    HabilitaDesabilita();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit1Exit(TObject *)
{
    TQuery &q = NotaDetalhe->Q_Tributacao;
    if ((q.State() != dsEdit && q.State() != dsInsert) || DBEdit1->text().trimmed().isEmpty())
        return;
    QString erro;
    const QString nome = NotaDetalhe->NaturezaOperacaoPermitida(q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsVariant(), erro);
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtError, {mbOK});
        DBEdit1->SetFocus();
        Abort();
    }
    q.FieldByName(QStringLiteral("NOME_NATUREZA_OPERACAO"))->SetAsString(nome.toUpper());
}

void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit3Exit(TObject *)
{
    TQuery &q = NotaDetalhe->Q_Tributacao;
    if (q.State() != dsEdit && q.State() != dsInsert)
        return;
    TField *tipo = q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    TQuery d;
    d.SQL.SetText(QStringLiteral("SELECT descricao FROM erp_fis.tipo_imposto WHERE tipo_imposto = :T "
                                 "AND tipo_imposto NOT IN (1, 2, 3, 4, 11)"));
    d.ParamByName("T")->SetAsVariant(tipo->AsVariant());
    d.Open();
    q.FieldByName(QStringLiteral("DESCRICAO_TIPO_IMPOSTO"))->SetAsVariant(d.IsEmpty() ? QVariant() : d.Fields[0]->AsVariant());
    HabilitaDesabilita();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::AdrockDBRadioGroup2Exit(TObject *)
{
    TQuery &q = NotaDetalhe->Q_Tributacao;
    const bool tributado = q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger() == 1;
    DBEdit5->SetReadOnly(!tributado);
    DBEdit5->SetColor(tributado ? clWindow : clBtnFace);
    if (!tributado && (q.State() == dsEdit || q.State() == dsInsert)) {
        q.FieldByName(QStringLiteral("ALIQUOTA"))->SetAsFloat(0);
        DBEdit5Exit(DBEdit5);
    }
}

// The tax of a taxed base: rate x base / 100, to the cent (half to even).
void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit5Exit(TObject *)
{
    TQuery &q = NotaDetalhe->Q_Tributacao;
    if (q.State() != dsEdit && q.State() != dsInsert)
        return;
    const double base = q.FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat();
    if (base != 0)
        q.FieldByName(QStringLiteral("IMPOSTO_DEBITADO"))
            ->SetAsFloat(double(Round(q.FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat() * base)) / 100);
}

void TF_Nota_Avulsa_Detalhe_Tributacao::HabilitaDesabilita()
{
    TQuery &q = NotaDetalhe->Q_Tributacao;
    const bool editando = q.State() == dsEdit || q.State() == dsInsert;
    const int tipo = q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger();
    const bool tipoInformado = !q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->IsNull();
    const int kind = q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger();
    auto zera = [&](const char *campo) {
        if (editando)
            q.FieldByName(QString::fromLatin1(campo))->SetAsFloat(0);
    };
    switch (kind) {
    case 2:
    case 3:
        Label4->setText(kind == 2 ? QStringLiteral("Valor Isentas") : QStringLiteral("Valor Outras"));
        zera("ALIQUOTA");
        zera("IMPOSTO_DEBITADO");
        DBEdit5->SetEnabled(false);
        DBEdit2->SetEnabled(false);
        break;
    case 5:
        Label4->setText(QString::fromUtf8("Base Cálculo"));
        DBEdit5->SetEnabled(false);
        DBEdit2->SetEnabled(true);
        break;
    default:
        Label4->setText(QString::fromUtf8("Base Cálculo"));
        DBEdit5->SetEnabled(true);
        DBEdit2->SetEnabled(true);
        break;
    }
    const bool correspondente = tipo == 1 || (tipo == 2 && (kind == 2 || kind == 3));
    DBEdit6->SetEnabled(correspondente);
    if (!correspondente && editando)
        q.FieldByName(QStringLiteral("ALIQUOTA_ICMS_CORRESP"))->Clear();
    // Substitution only for ICMS.
    const bool substituicao = !(tipoInformado && tipo != 1);
    if (QAbstractButton *b = AdrockDBRadioGroup2->Buttons(3))
        b->setEnabled(substituicao);
    if (!substituicao && kind == 5 && editando)
        q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->SetAsInteger(1);
}
