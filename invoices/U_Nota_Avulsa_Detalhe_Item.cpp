#include "U_Nota_Avulsa_Detalhe_Item.h"

#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Avulsa_Detalhe.h"
#include "U_Nota_Avulsa_Impostos.h"

#include <QGridLayout>
#include <QLabel>

QPointer<TF_Nota_Avulsa_Detalhe_Item> F_Nota_Avulsa_Detalhe_Item;

TF_Nota_Avulsa_Detalhe_Item::TF_Nota_Avulsa_Detalhe_Item(QObject *AOwner, TF_Nota_Avulsa_Detalhe *nota)
    : TF_DetailGrid2(AOwner), NotaDetalhe(nota)
{
    SetName(QStringLiteral("F_Nota_Avulsa_Detalhe_Item"));
    SetCaption(QStringLiteral("Detalhes Serviços"));
    TDataSource *ds = &nota->DS_Item_Servico;
    auto *g = new QGridLayout;
    int linha = 0;
    auto edit = [&](QWidget *pai, QGridLayout *grade, const char *nome, const char *campo, const char *rotulo, int largura = 120) {
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(largura);
        const int l = grade->rowCount();
        grade->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), l, 0);
        grade->addWidget(e, l, 1);
        return e;
    };
    AdrockDBRadioGroup1 = new TDBRadioGroup(this, QStringLiteral("AdrockDBRadioGroup1"));
    AdrockDBRadioGroup1->Items->Add(QStringLiteral("Produto"));
    AdrockDBRadioGroup1->Items->Add(QString::fromUtf8("Serviço"));
    AdrockDBRadioGroup1->Values->Add(QStringLiteral("P"));
    AdrockDBRadioGroup1->Values->Add(QStringLiteral("S"));
    AdrockDBRadioGroup1->SetDataSource(ds);
    AdrockDBRadioGroup1->SetDataField(QStringLiteral("TIPO"));
    g->addWidget(AdrockDBRadioGroup1, linha++, 0, 1, 2);
    DBEditProduto = edit(this, g, "DBEditProduto", "CODIGO_PRODUTO", "Produto");
    DBMemo1 = new TDBMemo(this, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(ds);
    DBMemo1->SetDataField(QStringLiteral("DESCRICAO"));
    DBMemo1->setMaximumHeight(60);
    g->addWidget(new QLabel(QString::fromUtf8("Descrição"), this), g->rowCount(), 0);
    g->addWidget(DBMemo1, g->rowCount() - 1, 1);
    DBEdit11 = edit(this, g, "DBEdit11", "CODIGO_UNIDADE_MEDIDA", "Unidade", 60);
    DBEdit11->SetReadOnly(true);
    DBEditQuantidade = edit(this, g, "DBEditQuantidade", "QUANTIDADE", "Quantidade");
    DBEditPeso = edit(this, g, "DBEditPeso", "PESO", "Peso");
    DBEditValorUnitario = edit(this, g, "DBEditValorUnitario", "VALOR_UNITARIO", "Valor Unitário");
    DBEditDescontoPercentual = edit(this, g, "DBEditDescontoPercentual", "DESCONTO_PERCENTUAL", "Desconto %");
    DBEditDescontoValor = edit(this, g, "DBEditDescontoValor", "DESCONTO_VALOR", "Desconto Valor");
    DBEditValorTotal = edit(this, g, "DBEditValorTotal", "VALOR_TOTAL", "Valor Total");
    ClientLayout()->addLayout(g);

    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    tsImpostos = new TTabSheet(PageControl1, QStringLiteral("tsImpostos"));
    tsImpostos->SetCaption(QStringLiteral("Impostos"));
    auto *t = new QGridLayout(tsImpostos);
    DBEditCFOP = edit(tsImpostos, t, "DBEditCFOP", "CODIGO_NATUREZA_OPERACAO", "Natureza Operação");
    DBEditSituacao = edit(tsImpostos, t, "DBEditSituacao", "CODIGO_SITUACAO_TRIBUTARIA", "Situação Tributária ICMS", 60);
    DBEditICMS = edit(tsImpostos, t, "DBEditICMS", "ICMS", "Alíquota ICMS", 80);
    DBEditReducao = edit(tsImpostos, t, "DBEditReducao", "REDUCAO_BASE_ICMS", "Redução Base ICMS", 80);
    DBEditDiferido = edit(tsImpostos, t, "DBEditDiferido", "ICMS_DIFERIDO", "ICMS Diferido %", 80);
    DBEditSituacaoIPI = edit(tsImpostos, t, "DBEditSituacaoIPI", "SITUACAO_TRIBUTARIA_IPI", "Situação Tributária IPI", 60);
    DBEditIPI = edit(tsImpostos, t, "DBEditIPI", "IPI", "Alíquota IPI", 80);
    DBEditSituacaoPIS = edit(tsImpostos, t, "DBEditSituacaoPIS", "SITUACAO_TRIBUTARIA_PIS", "Situação PIS/COFINS", 60);
    DBEditAliquotaPIS = edit(tsImpostos, t, "DBEditAliquotaPIS", "ALIQUOTA_PERCENTUAL_PIS", "Alíquota PIS", 80);
    DBEditAliquotaCOFINS = edit(tsImpostos, t, "DBEditAliquotaCOFINS", "ALIQUOTA_PERCENTUAL_COFINS", "Alíquota COFINS", 80);
    t->setRowStretch(t->rowCount(), 1);
    ClientLayout()->addWidget(PageControl1, 1);

    // Each value field that prices the line recomputes it when left.
    for (TDBEdit *e : {DBEditQuantidade, DBEditPeso, DBEditValorUnitario, DBEditICMS, DBEditReducao, DBEditIPI,
                       DBEditDiferido, DBEditAliquotaPIS, DBEditAliquotaCOFINS})
        e->OnExit = [this](TObject *) { Valor_Total(); };
    DBEditDescontoPercentual->OnExit = [this](TObject *) {
        campoDesconto = QStringLiteral("PERC");
        Valor_Total();
    };
    DBEditDescontoValor->OnExit = [this](TObject *) {
        campoDesconto = QStringLiteral("VALOR");
        Valor_Total();
    };
    FirstTabField = DBEditProduto;
    resize(640, 600);
}

void TF_Nota_Avulsa_Detalhe_Item::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    campoDesconto.clear();
    TQuery c;
    c.SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"));
    c.ParamByName("C")->SetAsVariant(
        NotaDetalhe->Lista->Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsVariant());
    c.Open();
    v_lancar_item_valor_total = 0;
    v_nota_complementar = 0;
    if (!c.IsEmpty()) {
        if (TField *f = c.FindField(QStringLiteral("LANCAR_ITEM_VALOR_TOTAL")))
            v_lancar_item_valor_total = f->AsInteger() != 0 ? 1 : 0;
        v_nota_complementar = c.FieldByName("NOTA_COMPLEMENTO")->AsInteger();
    }
    PageControl1->SetActivePage(tsImpostos);
}

void TF_Nota_Avulsa_Detalhe_Item::MostraCampo(QWidget *campo)
{
    if (campo && campo->parentWidget() == tsImpostos)
        PageControl1->SetActivePage(tsImpostos);
    if (auto *c = dynamic_cast<TControlBase *>(campo); c && c->CanFocus())
        c->SetFocus();
}

void TF_Nota_Avulsa_Detalhe_Item::Valor_Total()
{
    using namespace nota_avulsa;
    TDataSet *d = &NotaDetalhe->Q_Item_Servico;
    if (d->State() != dsEdit && d->State() != dsInsert)
        return;
    auto F = [d](const char *n) { return d->FieldByName(QString::fromLatin1(n)); };
    TQuery &nota = NotaDetalhe->Lista->Q_Nota_Saida;
    TLinha l;
    l.ramoAtividade = nota.FieldByName(QStringLiteral("RAMO_ATIVIDADE"))->AsString();
    l.unidade = F("CODIGO_UNIDADE_MEDIDA")->AsString();
    l.quantidade = F("QUANTIDADE")->AsFloat();
    l.peso = F("PESO")->AsFloat();
    l.valorUnitario = F("VALOR_UNITARIO")->AsFloat();
    l.campoDesconto = campoDesconto;
    l.descontoPercentual = F("DESCONTO_PERCENTUAL")->AsFloat();
    l.descontoValor = F("DESCONTO_VALOR")->AsFloat();
    l.totalProdutosNota = valorTotalProdutosNota;
    l.despesasNota = nota.FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->AsFloat();
    l.notaComCupom = !nota.FieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL"))->IsNull();
    l.notaComplementar = v_nota_complementar == 1;
    l.ipi = F("IPI")->AsFloat();
    l.ipiValor = F("IPI_VALOR")->AsFloat();
    l.icms = F("ICMS")->AsFloat();
    l.reducaoBaseIcms = F("REDUCAO_BASE_ICMS")->AsFloat();
    l.icmsDiferido = F("ICMS_DIFERIDO")->AsFloat();
    l.aliquotaPis = F("ALIQUOTA_PERCENTUAL_PIS")->AsFloat();
    l.aliquotaCofins = F("ALIQUOTA_PERCENTUAL_COFINS")->AsFloat();
    l.valorTotal = F("VALOR_TOTAL")->AsFloat();
    l.baseCalculoIcms = F("BASE_CALCULO_ICMS")->AsFloat();
    l.valorIcms = F("VALOR_ICMS_NFE")->AsFloat();
    CalculaValorTotal(l);
    F("VALOR_TOTAL")->SetAsFloat(l.valorTotal);
    F("DESCONTO_PERCENTUAL")->SetAsFloat(l.descontoPercentual);
    F("DESCONTO_VALOR")->SetAsFloat(l.descontoValor);
    F("DESPESAS_ACESSORIAS")->SetAsFloat(l.despesasAcessorias);
    F("IPI_VALOR")->SetAsFloat(l.ipiValor);
    F("BASE_CALCULO_IPI")->SetAsFloat(l.baseCalculoIpi);
    F("VALOR_IPI_NFE")->SetAsFloat(l.ipiValor);
    F("BASE_CALCULO_ICMS")->SetAsFloat(l.baseCalculoIcms);
    F("VALOR_ICMS_NFE")->SetAsFloat(l.valorIcms);
    F("BASE_CALCULO_PIS")->SetAsFloat(l.baseCalculoPis);
    F("VALOR_PIS_NFE")->SetAsFloat(l.valorPis);
    F("BASE_CALCULO_COFINS")->SetAsFloat(l.baseCalculoCofins);
    F("VALOR_COFINS_NFE")->SetAsFloat(l.valorCofins);
    valorTotalProdutosNota = 0;
}
