/*
 * Builds the detail form of an incoming invoice in code and runs it: header, lower tabs, item, tax
 * and payable tabs, totals, and the closing and reopening of the invoice. The header fields are
 * bound to the list form's own Q_Nota_Entrada, so the state of that dataset (browse, edit or
 * insert) decides what most handlers may write. FormShow resets the per-invoice members and then
 * lets DBEdit28Exit apply the entry category, which chooses the groups, tabs and defaults.
 * ativaDesativaTela and habilitaDesabilitaCampos lock or open the boxes by situation and by
 * existing items or titles. Grava wraps the inherited save with its checks, the outbox message and
 * the renumbering log, and b_conferir_notaClick saves through it before it closes or reopens.
 */
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include "Buttons.h"
#include "CalculoImpostosEntrada.h"
#include "ComCtrls.h"
#include "ConsultaItemEntrada.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Forms.h"
#include "SituacaoNota.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Impostos.h"
#include "U_ERP_Sessao.h"
#include "FechamentoNota.h"
#include "VerificacoesFechamento.h"
#include "RateioNota.h"
#include "DistribuicaoCustoNota.h"
#include "DistribuicaoCustoEditor.h"
#include "BoletimOcorrenciaEditor.h"
#include "CartaFreteEditor.h"
#include "OrdemAbastecimentoEditor.h"
#include "RateioFreteEditor.h"
#include "TransporteEditor.h"
#include "DocumentosRelacionadosEditor.h"
#include "ItensOrdemCompra.h"
#include "OrdemCompraAnimaisEditor.h"
#include "InvoicesNotaEditor.h"
#include "ManifestoDestinatario.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "Menus.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_NotaEntradaRotinas.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"
#include "Webhooks_API_Reclassificacao.h"
#include "VencimentosEditor.h"
#include "ConferenciaEditor.h"
#include "RecepcaoFisicaEditor.h"
#include "ChaveEditor.h"
#include "AnexosNotaEditor.h"
#include "HistoricoBemEditor.h"
#include "DetalheNotaRotinas.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QRegularExpression>

#include <cmath>

// While this is true, closing runs unattended: b_conferir_notaClick skips the issue date check and
// the confirmation question, closes with SemUsuario set, rethrows errors instead of showing them
// and leaves out the manifest warnings. Whoever sets it has to reset it, or a clerk's later
// closing would run the same way.
bool ImportacaoAutomatica = false;
// A QPointer becomes null by itself when the form is destroyed, so a test for null tells whether
// the form still exists.
QPointer<TF_Nota_Entrada_Detalhe_Novo> F_Nota_Entrada_Detalhe_Novo;

using namespace erp::incoming;
using namespace notaentrada::detalhe;

// Builds every widget before the handlers that use them, then the three helper forms. The layout
// lambdas capture locals by reference, which works because they run only while the constructor
// does; the event handlers run later and therefore capture this or copies.
TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(QObject *AOwner, TF_Nota_Entrada_Novo *lista)
    : TF_DetailGrid2(AOwner), Lista(lista)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes Nota Entrada"));
    CriaPesquisasGlobais();  // the lookups of the header's fields
    TDataSource *ds = &lista->DS_Nota_Entrada;

    b_conferir_nota = new TSpeedButton(this, QStringLiteral("b_conferir_nota"));
    b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
    b_conferir_nota->SetHint(QStringLiteral("Fecha/Reabre a Nota"));
    ToolBar1->layout()->addWidget(b_conferir_nota);
    // The clerk's click says when the invoice was closed or reopened; a closing that found
    // divergences has shown them and left the invoice open.
    b_conferir_nota->OnClick = [this](TObject *s) {
        // The caption has to be read before the click: b_conferir_notaClick ends in
        // ativaDesativaTela, which turns "&Fechar Nota" into "&Reabrir Nota" after a successful
        // closing. Read afterwards, it would name the opposite operation and the wrong message
        // would be tested.
        const bool fechar = b_conferir_nota->Caption() == QLatin1String("&Fechar Nota");
        if (!b_conferir_notaClick(s))
            return;
        // A true result is not proof of a closing, since the conference may end the click with
        // findings recorded and another situation. The message therefore depends on the situation
        // in the record: F after closing, A after reopening.
        const QString situacao = H("SITUACAO")->AsString();
        if (fechar && situacao == QLatin1String("F"))
            MessageDlg(QStringLiteral("Nota fechada com sucesso."), mtInformation, {mbOK});
        else if (!fechar && situacao == QLatin1String("A"))
            MessageDlg(QStringLiteral("Nota reaberta com sucesso."), mtInformation, {mbOK});
    };

    PopupMenu1->Add(QStringLiteral("N2"), QStringLiteral("-"));
    FecharNota1 = PopupMenu1->Add(QStringLiteral("FecharNota1"), QStringLiteral("Fechar Nota"));
    BaixarDivergncias1 = PopupMenu1->Add(QStringLiteral("BaixarDivergncias1"), QStringLiteral("Baixar Divergências"));
    ReabrirDivergncias1 = PopupMenu1->Add(QStringLiteral("ReabrirDivergncias1"), QStringLiteral("Reabrir Divergências"));
    Protocolo1 = PopupMenu1->Add(QStringLiteral("Protocolo1"), QStringLiteral("Protocolo"));
    FecharNota1->OnClick = [this](TObject *) { b_conferir_nota->Click(); };
    // Looks the button up by object name at click time, so the menu can be wired before such a
    // button exists. With no button of that name, or a disabled one, the menu entry does nothing.
    auto clica = [this](const char *nome) {
        if (auto *b = findChild<TSpeedButton *>(QString::fromLatin1(nome)); b && b->isEnabled())
            b->Click();
    };
    BaixarDivergncias1->OnClick = [clica](TObject *) { clica("b_baixar"); };
    ReabrirDivergncias1->OnClick = [clica](TObject *) { clica("b_reabrir"); };
    Protocolo1->OnClick = [clica](TObject *) { clica("btnProtocolo"); };

    // Header, left: identification of the invoice.
    pnTopoEsquerdo = new TPanel(this, QStringLiteral("pnTopoEsquerdo"));
    auto *g = new QGridLayout(pnTopoEsquerdo);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    // Creates a box bound to one header column, with a minimum width in pixels. It only gives the
    // box its parent; the place in the grid is assigned further down, so a box created here
    // without an addWidget later would float at the panel's corner.
    auto edit = [&](const char *nome, const char *campo, int largura = 90) {
        auto *e = new TDBEdit(pnTopoEsquerdo, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMinimumWidth(largura);
        return e;
    };
    auto data = [&](const char *nome, const char *campo) {
        auto *e = new TDBDateEdit(pnTopoEsquerdo, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    auto texto = [&](const char *nome, const char *campo) {
        auto *t = new TDBText(pnTopoEsquerdo, QString::fromLatin1(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(campo));
        t->SetLarguraMinima(160);
        return t;
    };
    // Returns the label so that callers can keep the ones whose text or visibility changes later,
    // such as L_Parte, L_UFDestino and L_NotaComplemento. The others are owned by the panel and
    // need no member.
    auto rotulo = [&](const QString &texto, int linha, int coluna) {
        auto *l = new TLabel(pnTopoEsquerdo, QString(), texto);
        g->addWidget(l, linha, coluna);
        return l;
    };
    DBEdit_Empresa = edit("DBEdit_Empresa", "CODIGO_EMPRESA", 50);
    DBText_Empresa = texto("DBText_Empresa", "RAZAO_SOCIAL_EMPRESA");
    DBEdit_Entrada = data("DBEdit_Entrada", "DATA_ENTRADA");
    DBEdit_Codigo = edit("DBEdit_Codigo", "CODIGO_FORNECEDOR", 70);
    DBEdit_CNPJ = edit("DBEdit_CNPJ", "CGC_FORNECEDOR", 130);
    DBText_Parte = texto("DBText_Parte", "RAZAO_SOCIAL_FORNECEDOR");
    DBEdit28 = edit("DBEdit28", "SEQUENCIAL_CATEGORIA_ENTRADA", 60);
    b_categoria = new TSpeedButton(pnTopoEsquerdo, QStringLiteral("b_categoria"));
    b_categoria->SetCaption(QStringLiteral("..."));
    DBEdit28->SetLookupButton(b_categoria);
    DBText_Categoria = texto("DBText_Categoria", "NOME_CATEGORIA");
    DBEdit_Chave = edit("DBEdit_Chave", "CHAVE_ACESSO_NFE", 330);
    DBEdit31 = edit("DBEdit31", "CODIGO_INDICE", 40);
    DBText_Indice = texto("DBText_Indice", "DESCRICAO_INDICE");
    DBEdit_UFDestino = edit("DBEdit_UFDestino", "UF_DESTINO", 40);
    DBEdit_Especie = edit("DBEdit_Especie", "ESPECIE", 60);
    DBEdit_Serie = edit("DBEdit_Serie", "SERIE", 50);
    DBEdit_Modelo = edit("DBEdit_Modelo", "CODIGO_MODELO_DOCUMENTO", 40);
    DBText_Modelo = texto("DBText_Modelo", "DESCRICAO_MODELO_DOCUMENTO");
    DBEdit_Emissao = data("DBEdit_Emissao", "DATA_EMISSAO");
    DBEdit_Nota = edit("DBEdit_Nota", "NOTA_ENTRADA", 90);
    DBEdit_Documento = edit("DBEdit_Documento", "DOCUMENTO", 90);
    DBEdit_NumeroComplemento = edit("DBEdit_NumeroComplemento", "NUMERO_COMPLEMENTO", 70);
    DBEdit_NotaComplemento = edit("DBEdit_NotaComplemento", "NOTA_COMPLEMENTO", 80);
    DBEdit_SerieComplemento = edit("DBEdit_SerieComplemento", "SERIE_COMPLEMENTO", 50);

    rotulo(QStringLiteral("Empresa"), 0, 0);
    g->addWidget(DBEdit_Empresa, 0, 1);
    g->addWidget(DBText_Empresa, 0, 2, 1, 3);
    rotulo(QStringLiteral("Data Entrada"), 0, 5);
    g->addWidget(DBEdit_Entrada, 0, 6);
    L_Parte = rotulo(QStringLiteral("Fornecedor"), 1, 0);
    L_Parte->setObjectName(QStringLiteral("L_Parte"));
    g->addWidget(DBEdit_Codigo, 1, 1);
    g->addWidget(DBEdit_CNPJ, 1, 2);
    g->addWidget(DBText_Parte, 1, 3, 1, 4);
    rotulo(QStringLiteral("Categoria"), 2, 0);
    g->addWidget(DBEdit28, 2, 1);
    g->addWidget(b_categoria, 2, 2, Qt::AlignLeft);
    g->addWidget(DBText_Categoria, 2, 3, 1, 2);
    rotulo(QStringLiteral("Moeda"), 2, 5);
    auto *moeda = new QHBoxLayout;
    moeda->addWidget(DBEdit31);
    b_moeda = new TSpeedButton(pnTopoEsquerdo, QStringLiteral("b_moeda"));
    b_moeda->SetCaption(QStringLiteral("..."));
    DBEdit31->SetLookupButton(b_moeda);
    moeda->addWidget(b_moeda);
    moeda->addWidget(DBText_Indice, 1);
    g->addLayout(moeda, 2, 6);
    rotulo(QStringLiteral("Chave de Acesso"), 3, 0);
    g->addWidget(DBEdit_Chave, 3, 1, 1, 4);
    ConsultaChave = new TConsultaChaveEditor(this);
    g->addWidget(ConsultaChave->PnConsultaChaveAcesso, 3, 7);
    L_UFDestino = rotulo(QStringLiteral("UF Destino"), 3, 5);
    g->addWidget(DBEdit_UFDestino, 3, 6);
    rotulo(QStringLiteral("Modelo"), 4, 0);
    g->addWidget(DBEdit_Modelo, 4, 1);
    g->addWidget(DBText_Modelo, 4, 2, 1, 2);
    rotulo(QStringLiteral("Espécie"), 4, 4);
    auto *es = new QHBoxLayout;
    es->addWidget(DBEdit_Especie);
    es->addWidget(new TLabel(pnTopoEsquerdo, QString(), QStringLiteral("Série")));
    es->addWidget(DBEdit_Serie);
    g->addLayout(es, 4, 5);
    rotulo(QStringLiteral("Emissão"), 4, 6);
    g->addWidget(DBEdit_Emissao, 4, 7);
    rotulo(QStringLiteral("Nota Fiscal"), 5, 0);
    g->addWidget(DBEdit_Nota, 5, 1);
    auto *doc = new QHBoxLayout;
    doc->addWidget(DBEdit_Documento);
    doc->addWidget(new TLabel(pnTopoEsquerdo, QStringLiteral("lbA"), QStringLiteral("a")));
    doc->addWidget(DBEdit_NumeroComplemento);
    g->addLayout(doc, 5, 2, 1, 2);
    L_NotaComplemento = rotulo(QStringLiteral("NF Origem"), 5, 4);
    g->addWidget(DBEdit_NotaComplemento, 5, 5);
    L_SerieComplemento = rotulo(QStringLiteral("Série NF Origem"), 5, 6);
    {
        auto *so = new QHBoxLayout;
        so->setContentsMargins(0, 0, 0, 0);
        so->addWidget(DBEdit_SerieComplemento);
        b_NF_Origem = new TSpeedButton(pnTopoEsquerdo, QStringLiteral("b_NF_Origem"));
        b_NF_Origem->SetCaption(QStringLiteral("..."));
        DBEdit_NotaComplemento->SetLookupButton(b_NF_Origem);
        so->addWidget(b_NF_Origem);
        g->addLayout(so, 5, 7);
        b_NF_Origem->OnClick = [this](TObject *s) { b_NF_OrigemClick(s); };
    }
    // The party's rural property, when its entity has one.
    pnPropriedadeRural = new TPanel(pnTopoEsquerdo, QStringLiteral("pnPropriedadeRural"));
    {
        auto *pl = new QHBoxLayout(pnPropriedadeRural);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(new TLabel(pnPropriedadeRural, QString(), QStringLiteral("Propriedade Rural")));
        DBEdit_Propriedade = new TDBEdit(pnPropriedadeRural, QStringLiteral("DBEdit_Propriedade"));
        DBEdit_Propriedade->SetDataSource(ds);
        DBEdit_Propriedade->SetDataField(QStringLiteral("ID_PROPRIEDADE_RURAL"));
        DBEdit_Propriedade->setMaximumWidth(90);
        b_propriedade = new TSpeedButton(pnPropriedadeRural, QStringLiteral("b_propriedade"));
        b_propriedade->SetCaption(QStringLiteral("..."));
        DBEdit_Propriedade->SetLookupButton(b_propriedade);
        auto *nome = new TDBText(pnPropriedadeRural, QStringLiteral("DBText_Propriedade"));
        nome->SetDataSource(ds);
        nome->SetDataField(QStringLiteral("DESC_PROPRIEDADE_RURAL"));
        pl->addWidget(DBEdit_Propriedade);
        pl->addWidget(b_propriedade);
        pl->addWidget(nome, 1);
    }
    // Starts hidden but keeps row 6 across all eight grid columns, so showing it later moves no
    // other field to another cell.
    pnPropriedadeRural->SetVisible(false);
    g->addWidget(pnPropriedadeRural, 6, 0, 1, 8);
    b_fornecedor = new TSpeedButton(pnTopoEsquerdo, QStringLiteral("b_fornecedor"));
    b_fornecedor->SetCaption(QStringLiteral("..."));
    DBEdit_Codigo->SetLookupButton(b_fornecedor);
    DBEdit_CNPJ->SetLookupButton(b_fornecedor);
    b_empresa = new TSpeedButton(pnTopoEsquerdo, QStringLiteral("b_empresa"));
    b_empresa->SetCaption(QStringLiteral("..."));
    DBEdit_Empresa->SetLookupButton(b_empresa);
    {
        auto *emp = new QHBoxLayout;
        emp->setContentsMargins(0, 0, 0, 0);
        // The company box already stands in cell 0,1. It leaves the grid first, and a small row
        // with the box and its button then takes the same cell. The supplier's code and button get
        // the same treatment in cell 1,1.
        g->removeWidget(DBEdit_Empresa);
        emp->addWidget(DBEdit_Empresa);
        emp->addWidget(b_empresa);
        g->addLayout(emp, 0, 1);
        auto *cod = new QHBoxLayout;
        cod->setContentsMargins(0, 0, 0, 0);
        g->removeWidget(DBEdit_Codigo);
        cod->addWidget(DBEdit_Codigo);
        cod->addWidget(b_fornecedor);
        g->addLayout(cod, 1, 1);
    }
    b_fornecedor->OnClick = [this](TObject *s) { b_fornecedorClick(s); };
    b_empresa->OnClick = [this](TObject *s) { b_empresaClick(s); };
    b_propriedade->OnClick = [this](TObject *s) { b_propriedadeClick(s); };
    DBEdit_Propriedade->OnExit = [this](TObject *s) { PropriedadeExit(s); };
    // Tab goes through the header as it reads: row by row, left to right.
    {
        // This list, not the order of creation, sets the Tab order, so a new header field has to
        // be entered here at its visual place. A number is used up only by a control whose direct
        // parent is this panel; any other entry is skipped without leaving a gap.
        const QList<QWidget *> ordem = {DBEdit_Empresa, DBEdit_Entrada, DBEdit_Codigo, DBEdit_CNPJ, DBEdit28, DBEdit31,
                                        DBEdit_Chave, DBEdit_UFDestino, ConsultaChave->PnConsultaChaveAcesso, DBEdit_Modelo,
                                        DBEdit_Especie, DBEdit_Serie, DBEdit_Emissao, DBEdit_Nota, DBEdit_Documento,
                                        DBEdit_NumeroComplemento, DBEdit_NotaComplemento, DBEdit_SerieComplemento,
                                        pnPropriedadeRural};
        int posicao = 0;
        for (QWidget *w : ordem)
            if (TControlBase *c = ControlOf(w); c && w->parentWidget() == pnTopoEsquerdo)
                c->SetTabOrder(posicao++);
    }

    // Header, right: the situation and the invoice's key.
    pnTopoDireito = new TPanel(this, QStringLiteral("pnTopoDireito"));
    auto *d = new QFormLayout(pnTopoDireito);
    DBText_Situacao = new TDBText(pnTopoDireito, QStringLiteral("DBText_Situacao"));
    DBText_Situacao->SetDataSource(ds);
    DBText_Situacao->SetDataField(QStringLiteral("DESCRICAO_SITUACAO"));
    DBText_Senha = new TDBText(pnTopoDireito, QStringLiteral("DBText_Senha"));
    DBText_Senha->SetDataSource(ds);
    DBText_Senha->SetDataField(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    d->addRow(QStringLiteral("Situação"), DBText_Situacao);
    d->addRow(QStringLiteral("Senha"), DBText_Senha);
    {
        // Creates one group for the right side and stores it in the member passed by reference.
        // Groups start hidden because the category decides in DBEdit28Exit which of them appear.
        // The returned row layout is where the caller puts the contents; inside this lambda, g is
        // the group and not the header grid.
        auto grupo = [&](TGroupBox *&g, const char *nome, const char *caption) {
            g = new TGroupBox(pnTopoDireito, QString::fromLatin1(nome), QString::fromUtf8(caption));
            auto *l = new QHBoxLayout(g);
            l->setContentsMargins(4, 2, 4, 2);
            g->SetVisible(false);
            d->addRow(g);
            return l;
        };
        // The box may grow by at most 40 pixels over its minimum: a largura of 80 gives a width
        // between 80 and 120, so the narrow right column is not stretched by its fields.
        auto campo = [&](QWidget *pai, const char *nome, const char *field, int largura) {
            auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
            e->SetDataSource(ds);
            e->SetDataField(QString::fromLatin1(field));
            e->setMinimumWidth(largura);
            e->setMaximumWidth(largura + 40);
            return e;
        };
        auto lupa = [&](QWidget *pai, const char *nome) {
            auto *b = new TSpeedButton(pai, QString::fromLatin1(nome));
            b->SetCaption(QStringLiteral("..."));
            return b;
        };
        auto *rp = grupo(gbRecepcaoProduto, "gbRecepcaoProduto", "Recepção Produto");
        DBEdit16 = campo(gbRecepcaoProduto, "DBEdit16", "ID_RECEPCAO_PRODUTO", 80);
        b_recepcao = lupa(gbRecepcaoProduto, "b_recepcao");
        DBEdit16->SetLookupButton(b_recepcao);
        rp->addWidget(DBEdit16);
        rp->addWidget(b_recepcao);
        rp->addStretch();
        auto *ct = grupo(gbContratoDespesas, "gbContratoDespesas", "Contrato Despesas");
        DBEdit_Contrato = campo(gbContratoDespesas, "DBEdit_Contrato", "ID_CONTRATO", 80);
        btnContrato = lupa(gbContratoDespesas, "btnContrato");
        DBEdit_Contrato->SetLookupButton(btnContrato);
        txtContrato = new TDBText(gbContratoDespesas, QStringLiteral("txtContrato"));
        txtContrato->SetDataSource(ds);
        txtContrato->SetDataField(QStringLiteral("DESCRICAO_CONTRATO"));
        txtContrato->setMinimumWidth(120);
        edtParcela = campo(gbContratoDespesas, "edtParcela", "NUMERO_TITULO", 80);
        btnParcela = lupa(gbContratoDespesas, "btnParcela");
        edtParcela->SetLookupButton(btnParcela);
        txtValor = new TDBText(gbContratoDespesas, QStringLiteral("txtValor"));
        txtValor->SetDataSource(ds);
        txtValor->SetDataField(QStringLiteral("VALOR_TITULO"));
        txtValor->setMinimumWidth(70);
        edtDataVencimento = campo(gbContratoDespesas, "edtDataVencimento", "VENCIMENTO_PARCELA", 80);
        ct->addWidget(new TLabel(gbContratoDespesas, QString(), QStringLiteral("Contrato")));
        ct->addWidget(DBEdit_Contrato);
        ct->addWidget(btnContrato);
        ct->addWidget(txtContrato, 1);
        ct->addWidget(new TLabel(gbContratoDespesas, QString(), QStringLiteral("Parcela")));
        ct->addWidget(edtParcela);
        ct->addWidget(btnParcela);
        ct->addWidget(new TLabel(gbContratoDespesas, QString(), QStringLiteral("Valor")));
        ct->addWidget(txtValor);
        ct->addWidget(new TLabel(gbContratoDespesas, QString(), QStringLiteral("Vencimento")));
        ct->addWidget(edtDataVencimento);
        btnContrato->OnClick = [this](TObject *s) { btnContratoClick(s); };
        DBEdit_Contrato->OnExit = [this](TObject *s) { edtContratoExit(s); };
        btnParcela->OnClick = [this](TObject *s) { btnParcelaClick(s); };
        edtParcela->OnExit = [this](TObject *s) { edtParcelaExit(s); };
        edtDataVencimento->OnExit = [this](TObject *s) { edtDataVencimentoExit(s); };
        // The group's own layout is a row. A column is nested in it so that the radio group sits
        // below the report number instead of beside it.
        auto *bo = new QVBoxLayout;
        grupo(gbBoletimOcorrencia, "gbBoletimOcorrencia", "Boletim Ocorrência")->addLayout(bo);
        DBEdit_Boletim = campo(gbBoletimOcorrencia, "DBEdit_Boletim", "ID_BOLETIM_OCORRENCIA_DEV", 80);
        bo->addWidget(DBEdit_Boletim);
        cxDB_RegraFinanceira = new TDBRadioGroup(gbBoletimOcorrencia, QStringLiteral("cxDB_RegraFinanceira"),
                                                 QStringLiteral("Regra Financeira"));
        cxDB_RegraFinanceira->SetDataSource(ds);
        cxDB_RegraFinanceira->SetDataField(QStringLiteral("REGRA_FINANCEIRA_DEVOLUCAO"));
        // Items and Values run in parallel: the first entry shows "Reembolso" and stores R, the
        // second shows "Compensação" and stores C. An entry added to one list needs its partner at
        // the same position in the other.
        cxDB_RegraFinanceira->Items->Add(QStringLiteral("Reembolso"));
        cxDB_RegraFinanceira->Items->Add(QStringLiteral("Compensação"));
        cxDB_RegraFinanceira->Values->Add(QStringLiteral("R"));
        cxDB_RegraFinanceira->Values->Add(QStringLiteral("C"));
        cxDB_RegraFinanceira->SetColumns(2);
        cxDB_RegraFinanceira->SetVisible(false);
        bo->addWidget(cxDB_RegraFinanceira);
        // (Its orders: incoming/compras.)
        grupo(gbOrdemCompraAnimais, "gbOrdemCompraAnimais", "Ordem Compra Animais");
        auto *oc = grupo(gbOrdemCompra, "gbOrdemCompra", "Ordem Compra");
        pnSolicitante = new TPanel(gbOrdemCompra, QStringLiteral("pnSolicitante"));
        auto *sl = new QHBoxLayout(pnSolicitante);
        sl->setContentsMargins(0, 0, 0, 0);
        sl->addWidget(new TLabel(pnSolicitante, QString(), QStringLiteral("Solicitante")));
        DBEdit11 = campo(pnSolicitante, "DBEdit11", "CODIGO_FUNCIONARIO", 60);
        b_solicitante = lupa(pnSolicitante, "b_solicitante");
        DBEdit11->SetLookupButton(b_solicitante);
        DBText_Solicitante = new TDBText(pnSolicitante, QStringLiteral("DBText_Solicitante"));
        DBText_Solicitante->SetDataSource(ds);
        DBText_Solicitante->SetDataField(QStringLiteral("NOME"));
        DBText_Solicitante->setMinimumWidth(120);
        sl->addWidget(DBEdit11);
        sl->addWidget(b_solicitante);
        sl->addWidget(DBText_Solicitante, 1);
        pnSolicitante->SetVisible(false);
        oc->addWidget(pnSolicitante, 1);
        grupo(gbOrdemAbastecimento, "gbOrdemAbastecimento", "Ordem Abastecimento");
        b_recepcao->OnClick = [this](TObject *s) { b_recepcaoClick(s); };
        DBEdit16->OnExit = [this](TObject *s) { DBEdit16Exit(s); };
        b_solicitante->OnClick = [this](TObject *s) { b_solicitanteClick(s); };
        DBEdit11->OnExit = [this](TObject *s) { DBEdit11Exit(s); };
    }
    // Adds its panels to the same form layout, so they come below the groups created above.
    CriaPaineisComissao(d, ds);
    auto *topo = new QHBoxLayout;
    topo->addWidget(pnTopoEsquerdo, 1);
    topo->addWidget(pnTopoDireito);
    ClientLayout()->addLayout(topo);

    // Lower header tab set.
    PageControl2 = new TPageControl(this, QStringLiteral("PageControl2"));
    tbsTransporte = new TTabSheet(PageControl2, QStringLiteral("tbsTransporte"), QStringLiteral("Transporte"));
    CriaAbaTransporte(ds);
    tbsContabil = new TTabSheet(PageControl2, QStringLiteral("tbsContabil"), QStringLiteral("Contábil"));
    tbsEnergia = new TTabSheet(PageControl2, QStringLiteral("tbsEnergia"), QStringLiteral("Energia"));
    CriaAbasContabilEnergia(ds);
    PageControl2->setMaximumHeight(84);
    ClientLayout()->addWidget(PageControl2);

    // Tabs.
    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    TabSheetItens = new TTabSheet(PageControl1, QStringLiteral("TabSheetItens"), QStringLiteral("I&tens"));
    TabSheetImpostos = new TTabSheet(PageControl1, QStringLiteral("TabSheetImpostos"), QStringLiteral("Imp&ostos"));
    CriaAbaItens();
    CriaAbaImpostos();
    // "Financeiro": the payable titles that settle the invoice (read-only here).
    TabSheetCusto = new TTabSheet(PageControl1, QStringLiteral("TabSheetCusto"), QStringLiteral("Fin&anceiro"));
    {
        auto *v = new QVBoxLayout(TabSheetCusto);
        auto *gb = new TGroupBox(TabSheetCusto, QStringLiteral("gbTitulosPagar"), QStringLiteral("Títulos a Pagar"));
        auto *gv = new QVBoxLayout(gb);
        auto *botoesVencimento = new QHBoxLayout;
        gv->addLayout(botoesVencimento);
        Q_Titulo_Pagar.SetName(QStringLiteral("Q_Titulo_Pagar"));
        // The first half takes the titles that belong to the invoice, at their full value, except
        // those with a vencimentos_nota row for it; the second half takes exactly those, at the
        // amount in valor_pago. A title of 1000 with a row of 400 thus appears once, with 400.
        // Column names come from the first half, which is why the second needs no aliases, and
        // ORDER BY 3, 1 sorts by due date and then by key.
        Q_Titulo_Pagar.SQL.SetText(QStringLiteral(
            "SELECT t.sequencial_titulo_pagar, t.numero_titulo, t.data_vencimento, i.cifra, t.valor_mora_diaria AS mora_diaria,\n"
            "       t.multa, t.valor AS valor_titulo, t.sequencial_tributacao_entrada, t.origem\n"
            "  FROM erp_fin.titulo_pagar t LEFT JOIN erp_fin.indice i ON i.codigo_indice = t.codigo_indice\n"
            " WHERE t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
            "   AND NOT EXISTS (SELECT 1 FROM erp_mat.vencimentos_nota vn WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
            "                      AND vn.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA)\n"
            "UNION ALL\n"
            "SELECT t.sequencial_titulo_pagar, t.numero_titulo, t.data_vencimento, i.cifra, t.valor_mora_diaria, t.multa,\n"
            "       vn.valor_pago, t.sequencial_tributacao_entrada, t.origem\n"
            "  FROM erp_mat.vencimentos_nota vn\n"
            "  JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = vn.sequencial_titulo_pagar\n"
            "  LEFT JOIN erp_fin.indice i ON i.codigo_indice = t.codigo_indice\n"
            " WHERE vn.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
            " ORDER BY 3, 1"));
        DS_Titulo_Pagar.SetDataSet(&Q_Titulo_Pagar);
        view_Titulo_Pagar = new TDBGrid(gb, QStringLiteral("view_Titulo_Pagar"));
        view_Titulo_Pagar->SetDataSource(&DS_Titulo_Pagar);
        view_Titulo_Pagar->SetReadOnly(true);
        for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"DATA_VENCIMENTO", "Vencimento"}, {"NUMERO_TITULO", "Título"}, {"CIFRA", "Moeda"},
                 {"MORA_DIARIA", "Mora Diária"}, {"MULTA", "Multa"}, {"VALOR_TITULO", "Valor"}})
            view_Titulo_Pagar->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
        gv->addWidget(view_Titulo_Pagar, 1);
        notaentrada::MontaBotoesVencimento(this, botoesVencimento);
        // Runs on every data change of the titles, moving to another row included, so that the
        // buttons follow the title under the cursor.
        DS_Titulo_Pagar.OnDataChange = [this](TDataSource *, TField *) { notaentrada::HabilitaBotoesVencimento(this); };
        lbTotalTitulos = new TLabel(gb, QStringLiteral("lbTotalTitulos"), QString());
        lbTotalTitulos->setAlignment(Qt::AlignRight);
        gv->addWidget(lbTotalTitulos);
        v->addWidget(gb, 1);
    }
    Conferencia = new TConferenciaNotaEditor(this);
    Anexos = new TAnexosNotaEditor(this);
    HistoricoBem = new THistoricoBemEditor(this);
    DistribuicaoCusto = new TDistribuicaoCustoEditor(this);
    Boletins = new TBoletimOcorrenciaEditor(this);
    CartaFrete = new TCartaFreteEditor(this);
    OrdensAbastecimento = new TOrdemAbastecimentoEditor(this);
    RateioFrete = new TRateioFreteEditor(this);
    Transporte = new TTransporteNotaEditor(this);
    DocumentosRelacionados = new TDocumentosRelacionadosEditor(this);
    HistoricoOC = new THistoricoOrdemCompraEditor(this);
    OrdensAnimais = new TOrdemCompraAnimaisEditor(this);
    Invoices = new TInvoicesNotaEditor(this);
    ClientLayout()->addWidget(PageControl1, 1);
    PageControl1->OnChange = [this](TObject *s) { PageControl1Change(s); };

    // Totals panel.
    auto *totais = new TPanel(this, QStringLiteral("pnTotais"));
    auto *t = new QGridLayout(totais);
    t->setContentsMargins(4, 2, 4, 2);
    t->setVerticalSpacing(2);
    // Puts the label in the given column and the box in the next, so callers step by two: columns
    // 0, 2, 4, 6 and 8 hold labels, 1, 3, 5, 7 and 9 hold boxes. The notes box below spans those
    // nine columns from 1. A further field in a row would start at column 10 and need a wider span
    // there.
    auto valor = [&](TDBEdit *&e, const char *nome, const char *campo, const char *rotulo, int linha, int coluna) {
        e = new TDBEdit(totais, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMinimumWidth(100);
        auto *l = new TLabel(totais, QString(), QString::fromUtf8(rotulo));
        l->setMinimumWidth(l->sizeHint().width());  // the caption whole, even on a narrow screen
        t->addWidget(l, linha, coluna);
        t->addWidget(e, linha, coluna + 1);
    };
    valor(DBEdit_TotalProdutos, "DBEdit_TotalProdutos", "TOTAL_PRODUTOS", "Valor Produtos", 0, 0);
    valor(DBEdit_Frete, "DBEdit_Frete", "FRETE", "Frete", 0, 2);
    valor(DBEdit_IPI, "DBEdit_IPI", "VALOR_IPI", "IPI", 0, 4);
    valor(DBEdit_ValorServico, "DBEdit_ValorServico", "VALOR_SERVICO", "Valor Serviço", 0, 6);
    valor(DBEdit_PesoBruto, "DBEdit_PesoBruto", "PESO_BRUTO", "Peso Bruto", 0, 8);
    valor(DBEdit_Descontos, "DBEdit_Descontos", "DESCONTOS", "Descontos", 1, 0);
    valor(DBEdit_Despesas, "DBEdit_Despesas", "DESPESAS_ACESSORIAS", "Despesas Acessórias", 1, 2);
    valor(DBEdit_ST, "DBEdit_ST", "SUBSTITUICAO_ICMS", "ICMS Substituição", 1, 4);
    valor(DBEdit_ValorTotal, "DBEdit_ValorTotal", "VALOR_TOTAL", "Valor Total", 1, 6);
    valor(DBEdit_PesoLiquido, "DBEdit_PesoLiquido", "PESO_LIQUIDO", "Peso Líquido", 1, 8);
    DBMemo_Observacoes = new TDBMemo(totais, QStringLiteral("DBMemo_Observacoes"));
    DBMemo_Observacoes->SetDataSource(ds);
    DBMemo_Observacoes->SetDataField(QStringLiteral("OBSERVACOES"));
    DBMemo_Observacoes->setMaximumHeight(44);
    t->addWidget(new TLabel(totais, QString(), QStringLiteral("Observação")), 2, 0);
    t->addWidget(DBMemo_Observacoes, 2, 1, 1, 9);
    ClientLayout()->addWidget(totais);
    DBEdit_ValorTotal->SetReadOnly(true);

    // Exit handlers of the header.
    DBEdit28->OnExit = [this](TObject *s) { DBEdit28Exit(s); };
    b_categoria->OnClick = [this](TObject *s) { b_categoriaClick(s); };
    DBEdit_Codigo->OnExit = [this](TObject *s) { ParteExit(s); };
    DBEdit_CNPJ->OnExit = [this](TObject *s) { ParteExit(s); };
    // Remembers the party as it was when the clerk entered either box. The CNPJ is kept as bare
    // digits, so 00.000.000/0001-00 becomes 00000000000100 and a difference in punctuation alone
    // does not count as another party.
    DBEdit_Codigo->OnEnter = DBEdit_CNPJ->OnEnter = [this](TObject *) {
        vCGCFornecedorold = H("CODIGO_FORNECEDOR")->AsString();
        vCNPJFornecedorOld = H("CGC_FORNECEDOR")->AsString().remove(QRegularExpression(QStringLiteral("\\D")));
        AlternaCamposTransparentes();
    };
    // QLineEdit emits textChanged for text set by code as well as for typing, so this also runs
    // when the dataset fills the boxes.
    for (TDBEdit *e : {DBEdit_Codigo, DBEdit_CNPJ})
        connect(e, &QLineEdit::textChanged, this, [this] { AlternaCamposTransparentes(false); });
    DBEdit_Modelo->OnExit = [this](TObject *s) { ModeloExit(s); };
    // Checks the company that was typed and copies its name, state and country to the header. It
    // works only while the header is being inserted or edited, because leaving the box in browse
    // state must not write. A company that does not exist and one the user has no permission for
    // give the same empty result.
    DBEdit_Empresa->OnExit = [this](TObject *) {
        TQuery *h = Lista ? &Lista->Q_Nota_Entrada : nullptr;
        if (!h || (h->State() != dsInsert && h->State() != dsEdit))
            return;
        TQuery q;
        // The permission test is part of the WHERE clause, so a forbidden company returns no row.
        // A blank country code is turned into null before the cast, which would fail on an empty
        // text, and then counts as 55.
        q.SQL.SetText(QStringLiteral("SELECT e.razao_social, e.uf, coalesce(nullif(e.codigo_pais, '')::integer, 55) AS codigo_pais "
                                     "FROM erp_fis.empresa e WHERE e.codigo_empresa = :E AND erp.permissao_empresa(e.codigo_empresa) = 1"));
        q.ParamByName(QStringLiteral("E"))->SetAsVariant(H("CODIGO_EMPRESA")->Value());
        q.Open();
        if (q.IsEmpty()) {
            // The code is emptied before the refusal, so the rejected company does not stay in the
            // record.
            H("CODIGO_EMPRESA")->Clear();
            DBEdit_Empresa->SetFocus();
            RecusaNota(QStringLiteral("Empresa não permitida ou não cadastrada!"));
        }
        H("RAZAO_SOCIAL_EMPRESA")->SetAsString(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
        H("UF_EMPRESA")->SetAsString(q.FieldByName(QStringLiteral("UF"))->AsString());
        H("CODIGO_PAIS")->SetAsInteger(q.FieldByName(QStringLiteral("CODIGO_PAIS"))->AsInteger());
    };
    // The series in the model's format ("1" in "000" is "001").
    DBEdit_Serie->OnExit = [this](TObject *) {
        const auto st = Lista->Q_Nota_Entrada.State();
        if ((st != dsInsert && st != dsEdit) || H("SERIE")->AsString().trimmed().isEmpty())
            return;
        const QVariant formatada = Valor(
            QStringLiteral("SELECT ltrim(to_char(:SERIE::numeric, m.formato_serie)) FROM erp_fis.modelo_documento_efd m "
                           "WHERE m.codigo = :MODELO AND m.formato_serie IS NOT NULL"),
            {{QStringLiteral("SERIE"), H("SERIE")->AsString().trimmed()},
             {QStringLiteral("MODELO"), H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed()}});
        // A null result means that the model is unknown or has no series format; the series then
        // stays as it was typed.
        if (!formatada.isNull())
            H("SERIE")->SetAsString(formatada.toString());
    };
    b_moeda->OnClick = [this](TObject *) {
        if (!b_moeda->Enabled() || !DBEdit31->isEnabled())
            return;
        if (isVisible())
            DBEdit31->SetFocus();
        CriaPesquisasGlobais();
        F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
            "SELECT descricao AS \"Descrição\", codigo_indice AS \"Código\" FROM erp_fin.indice ORDER BY descricao"));
        // ResultField counts the query's columns from 1, so 2 returns the code while the list is
        // read and searched by description. Changing the order of the SELECT means changing this
        // number too.
        F_PesquisaGlobal->ResultField = 2;
        F_PesquisaGlobal->WordSearch = false;
        const QVariant codigo = F_PesquisaGlobal->Open();
        if (codigo.isNull())
            return;
        // The header goes into edit state only after a currency was chosen, so a cancelled lookup
        // leaves the record untouched.
        EditaCabecalho();
        H("CODIGO_INDICE")->SetAsVariant(codigo);
        // Setting the field by code does not make the clerk leave the box, so the exit handler is
        // called directly to fill in the currency's description.
        DBEdit31->OnExit(DBEdit31);
    };
    DBEdit31->OnExit = [this](TObject *) {
        if (Lista->Q_Nota_Entrada.State() == dsInsert || Lista->Q_Nota_Entrada.State() == dsEdit)
            H("DESCRICAO_INDICE")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.indice"), QStringLiteral("descricao"),
                                                             QStringLiteral("codigo_indice"), H("CODIGO_INDICE")->AsString()));
    };
    // Makes an OnEnter handler that keeps the value a field had before typing. The reference
    // points to a member of the form and the column name is a literal, so both are still valid
    // when the handler runs long after this lambda has returned.
    auto entraValor = [this](Currency &antigo, const char *campo) {
        return [this, &antigo, campo](TObject *) { antigo = Cur(H(campo)); };
    };
    // Makes the matching OnExit handler: it stores the new value, works out the invoice total and
    // then recalculates the items' taxes. Outside insert and edit it does nothing, so tabbing
    // through an invoice in browse state changes nothing.
    auto saiValor = [this](Currency &novo, const char *campo) {
        return [this, &novo, campo](TObject *) {
            const auto s = Lista->Q_Nota_Entrada.State();
            if (s != dsInsert && s != dsEdit)
                return;
            novo = Cur(H(campo));
            // Currency() is zero. Without a positive products value the total is left alone, but
            // the items' taxes are still recalculated.
            if (H("TOTAL_PRODUTOS")->AsCurrency() > Currency())
                Valor_Total(nullptr);
            RecalculaImpostoItens();
        };
    };
    // An invoice of an occurrence report takes its products' value and dates from the report:
    // with a report linked they are not changed here (nothing is written on entering a field).
    auto boletimVinculado = [this] {
        // Counts a report as linked only if the category asks for one, the header names one and
        // the report's row exists with an operation other than R. A null operation is read as a
        // blank and so counts as linked; operation R, or a number with no row behind it, does not.
        return FsolicitarBoletimOcorrencia == 1 && !H("ID_BOLETIM_OCORRENCIA_DEV")->IsNull() &&
               !Valor(QStringLiteral("SELECT 1 FROM erp_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = :B "
                                     "AND coalesce(operacao, ' ') <> 'R'"),
                      {{QStringLiteral("B"), H("ID_BOLETIM_OCORRENCIA_DEV")->Value()}})
                     .isNull();
    };
    DBEdit_TotalProdutos->OnEnter = [this, boletimVinculado](TObject *) {
        // Comes before the early return because the exit handler needs the old value for every
        // category, not only for those with an occurrence report.
        old_total_produtos = Cur(H("TOTAL_PRODUTOS"));
        if (FsolicitarBoletimOcorrencia != 1)
            return;
        const bool vinculado = boletimVinculado();
        // Set in both directions, so the box opens again by itself once the report is no longer
        // linked.
        DBEdit_TotalProdutos->SetReadOnly(vinculado);
        if (vinculado)
            MessageDlg(QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na "
                                      "Nota de Entrada "),
                       mtWarning, {mbOK});
    };
    DBEdit_Entrada->OnExit = [this](TObject *) { cxDB_RegraFinanceira->SetVisible(VerificaNovaDevolucaoFinanceira()); };
    // The dates follow a narrower rule than the products' value: a linked report locks them only
    // when IMPRIME_NOTA is 1 as well. One handler serves both boxes, each with its own copy of the
    // box and of the name used in the message.
    for (auto [data, nome] : {std::pair{DBEdit_Entrada, "Data de Entrada"}, std::pair{DBEdit_Emissao, "Data de Emissão"}})
        data->OnEnter = [this, data, nome, boletimVinculado](TObject *) {
            if (FsolicitarBoletimOcorrencia != 1)
                return;
            const bool travada = boletimVinculado() && H("IMPRIME_NOTA")->AsInteger() == 1;
            data->SetReadOnly(travada);
            if (travada)
                MessageDlg(QStringLiteral("Não é possível alterar a \"%1\", pois existe Boletim de Ocorrencia vinculado na Nota de "
                                          "Entrada ").arg(QString::fromUtf8(nome)),
                           mtWarning, {mbOK});
        };
    DBEdit_TotalProdutos->OnExit = saiValor(new_total_produtos, "TOTAL_PRODUTOS");
    DBEdit_Despesas->OnEnter = entraValor(old_despesas_acessorias, "DESPESAS_ACESSORIAS");
    DBEdit_Despesas->OnExit = saiValor(new_despesas_acessorias, "DESPESAS_ACESSORIAS");
    DBEdit_Descontos->OnEnter = entraValor(old_descontos, "DESCONTOS");
    DBEdit_Descontos->OnExit = saiValor(new_descontos, "DESCONTOS");
    // These four amounts change the invoice total but, unlike the products' value, the expenses
    // and the discounts, start no recalculation of the items' taxes.
    for (TDBEdit *e : {DBEdit_Frete, DBEdit_IPI, DBEdit_ValorServico, DBEdit_ST})
        e->OnExit = [this](TObject *) {
            const auto s = Lista->Q_Nota_Entrada.State();
            if ((s == dsInsert || s == dsEdit) && H("TOTAL_PRODUTOS")->AsCurrency() > Currency())
                Valor_Total(nullptr);
        };
    // Only the text is set here. FormShow and DBEdit28Exit open the query, each with the company
    // of the current header.
    Q_Parametros.SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));
    FirstTabField = DBEdit_Codigo;
    // The editor always edits the list's header record.
    MainTable = &lista->Q_Nota_Entrada;
    // These three forms are released by the destructor through Free.
    // F_Nota_Entrada_Detalhe_Item_Novo is a second name for the form in F_Item, not another
    // instance, so it must not be freed separately.
    F_Outra_Tributacao = CreateForm<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>(nullptr, this);
    F_Item = CreateForm<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr, this);
    F_Nota_Entrada_Detalhe_Item_Novo = F_Item;
    F_Tributacao = CreateForm<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(nullptr, this);
    setMinimumSize(1000, 600);
}

TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo()
{
    // The grids are child widgets, which Qt deletes in the base destructor, after the members of
    // this class are gone. Cutting the links first keeps a grid from reaching for a data source
    // that no longer exists. A new grid or list bound to a member needs a line here as well.
    view_ItensEntrada->SetDataSource(nullptr);
    view_Tributacao->SetDataSource(nullptr);
    view_OutrosImpostos->SetDataSource(nullptr);
    view_Titulo_Pagar->SetDataSource(nullptr);
    cbModalidadeFrete->SetListSource(nullptr);
    if (F_Outra_Tributacao)
        F_Outra_Tributacao->Free();
    if (F_Item)
        F_Item->Free();
    if (F_Tributacao)
        F_Tributacao->Free();
}

// Short access to a column of the header record that is shared with the list, so a value set
// through it is the list's value too. Code that has to cope with a column missing from the query
// uses FindField and tests the pointer instead.
TField *TF_Nota_Entrada_Detalhe_Novo::H(const char *campo) const
{
    return Lista->Q_Nota_Entrada.FieldByName(QString::fromLatin1(campo));
}

// Prefers the column delivered by the list's query and asks the database only when that is missing
// or null. The question uses the header's company code; if that is null, coalesce falls back to
// the company stored with the invoice's row.
bool TF_Nota_Entrada_Detalhe_Novo::EstabelecimentoIndustrial() const
{
    const TField *f = Lista->Q_Nota_Entrada.FindField(QStringLiteral("ESTABELECIMENTO_INDUSTRIAL"));
    if (f && !f->IsNull())
        return f->AsInteger() == 1;
    // A header inserted in this session has not been read back from the list's query: its
    // company's nature is asked of the database.
    const TField *empresa = Lista->Q_Nota_Entrada.FindField(QStringLiteral("CODIGO_EMPRESA"));
    return item_entrada::Valor(
               QStringLiteral("SELECT erp_fis.estabelecimento_industrial(coalesce((:E)::numeric,\n"
                              "         (SELECT n.codigo_empresa FROM erp_mat.nota_entrada n\n"
                              "           WHERE n.sequencial_nota_entrada = (:N)::bigint)))"),
               {{QStringLiteral("E"), empresa && !empresa->IsNull() ? empresa->AsVariant() : QVariant()},
                {QStringLiteral("N"), Chave()}})
               .toInt() == 1;
}

qint64 TF_Nota_Entrada_Detalhe_Novo::Chave() const
{
    return H("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
}

// Can be called at any time: a record already in edit or insert state is left as it is, so pending
// input is not lost. Handlers call it before they write to a field of a record that may be in
// browse state.
void TF_Nota_Entrada_Detalhe_Novo::EditaCabecalho()
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
}

// Saves and leaves the record editable. The first call ensures there is an open record to save
// even from browse state; the second puts the header back in edit state, without which the exit
// handlers that test for dsInsert or dsEdit would do nothing after the save.
void TF_Nota_Entrada_Detalhe_Novo::GravaMantendoEdicao()
{
    EditaCabecalho();
    Grava();
    EditaCabecalho();
}

QString TF_Nota_Entrada_Detalhe_Novo::b_conferir_nota_Caption() const { return b_conferir_nota->Caption(); }

// Reads the payable titles of the current invoice again and totals them. The total adds up what
// the query shows, so a title linked through vencimentos_nota counts with its linked amount:
// 400.00 and 250.50 give 650.50.
void TF_Nota_Entrada_Detalhe_Novo::AbreTitulosPagar()
{
    // The parameter changes only while the query is closed. It occurs three times in the SQL and
    // is set once by name.
    Q_Titulo_Pagar.Close();
    Q_Titulo_Pagar.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Chave());
    Q_Titulo_Pagar.Open();
    for (const char *c : {"MORA_DIARIA", "MULTA", "VALOR_TITULO"})
        if (TField *f = Q_Titulo_Pagar.FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
    Currency total;
    for (Q_Titulo_Pagar.First(); !Q_Titulo_Pagar.Eof(); Q_Titulo_Pagar.Next())
        total += Cur(Q_Titulo_Pagar.FieldByName(QStringLiteral("VALOR_TITULO")));
    // The loop leaves the cursor behind the last title; this returns it to the first, so the
    // buttons checked below refer to a real row.
    Q_Titulo_Pagar.First();
    lbTotalTitulos->SetCaption(QStringLiteral("Total: ") + FormatCurr(QStringLiteral(",0.00"), total));
    notaentrada::HabilitaBotoesVencimento(this);
}

// Closes or reopens the invoice, as the button's caption says. The refusals come first, then the
// save, the conference, the closing itself, the messages to the outside and finally a fresh read
// of the record. False means that the operation was refused or failed. True means it ran its
// course, which for a closing stopped by the conference is whatever Conferida says, so callers
// look at SITUACAO for the outcome.
bool TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(TObject *)
{
    const bool fechar = b_conferir_nota->Caption() == QLatin1String("&Fechar Nota");
    // Both marks are reset before anything can save. The save further down fires the commit hook,
    // which reads them; values left from an earlier click would queue a message for an operation
    // that has not happened yet.
    Tipo_Operacao = QStringLiteral("N");
    EnviaWebHooks = QStringLiteral("N");
    TQuery &h = Lista->Q_Nota_Entrada;
    auto campo = [&h](const char *nome) { return h.FindField(QString::fromLatin1(nome)); };
    // A filled import mark stops closing and reopening alike. Null and empty text both count as
    // not imported, and a query without the column passes.
    if (TField *api = campo("IMPORTACAO_BRUMALIS_API"); api && !api->IsNull() && !api->AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção "
                                  "utilizar o cadastro de Manutenção Nota Entrada! "),
                   mtError, {mbOK});
        return false;
    }
    if (fechar && !VerificaRegraFinanceira())
        return false;
    // Asked before the save, so the clerk gets this message with the record still open for
    // correction. An automatic import goes on without an issue date.
    if (H("DATA_EMISSAO")->IsNull() && !ImportacaoAutomatica) {
        MessageDlg(QStringLiteral("Data de Emissão deve ser preenchida! "), mtError, {mbOK});
        return false;
    }
    // The closing below is given only the invoice's key and works on the stored rows, so input
    // still held in the form has to reach the database first.
    if (h.State() == dsEdit || h.State() == dsInsert)
        GravaMantendoEdicao();
    if (TField *origem = campo("ORIGEM"); origem && origem->AsString() == QLatin1String("A")) {
        MessageDlg(QStringLiteral("Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. "
                                  "Por favor Verifique."),
                   mtWarning, {mbOK});
        return false;
    }
    // The conference with the purchase orders first: open findings keep the invoice open.
    // (Findings recorded end the closing with the invoice's new situation; a refusal stops it.)
    if (fechar && !Conferencia->VerificaDivergencia())
        return Conferencia->Conferida;
    // Kept in a local because the record is cancelled and read again below, and the key is needed
    // to find the same invoice afterwards.
    const qint64 nota = Chave();
    TDatabase *db = h.Database();
    notaentrada::TFechamentoNota fechamento(db);
    fechamento.SemUsuario = ImportacaoAutomatica;
    // Only a clerk can answer the question, so an import skips it. The answer is handed on in
    // CancelamentoInformadoConfirmado, which stays unset in an import; refusing ends the click
    // before anything is closed.
    if (fechar && !ImportacaoAutomatica) {
        if (!notaentrada::ConfirmaFechamentoCancelamentoInformado(db, nota))
            return false;
        fechamento.CancelamentoInformadoConfirmado = true;
    }
    try {
        if (fechar)
            fechamento.Fecha(nota);
        else
            fechamento.Reabre(nota);
    } catch (const Exception &e) {
        // An import has nobody to read a dialog, so the exception travels on to its caller. For a
        // clerk the message is shown and the click counts as failed; in both cases the messages
        // and the new read below are skipped.
        if (ImportacaoAutomatica)
            throw;
        MessageDlg(e.Message(), mtError, {mbOK});
        return false;
    }
    Tipo_Operacao = fechar ? QStringLiteral("I") : QStringLiteral("D");
    // The reclassification message goes after the commit; one that fails stays pending.
    const QStringList erros = notaentrada::EnviaWebhooksNotaEntrada(db, nota, PostaWebhook);
    // S means that a message could not be sent. Together with the letter in Tipo_Operacao it makes
    // the commit hook of the next save look after the message again, and Grava then retries the
    // sending. N ends the matter.
    EnviaWebHooks = erros.isEmpty() ? QStringLiteral("N") : QStringLiteral("S");
    // So does the confirmation of the operation recorded for the tax authority.
    const QStringList manifestos = fechar ? notaentrada::EnviaManifestosPendentes(db, nota) : QStringList();

    // The save above left the header in edit state, with values from before the closing. They are
    // dropped so that they cannot be written over what the closing has stored.
    if (h.State() == dsEdit || h.State() == dsInsert)
        h.Cancel();
    // Reads the invoice again with its new situation, then returns to edit state so that the form
    // goes on as before the click.
    ReabreNotaMantendoPosicao(nota);
    EditaCabecalho();
    const QString situacao = H("SITUACAO")->AsString();
    const bool livre = !notaentrada::SituacaoTravaNota(situacao);
    // The reception's comparison read again, the screen and the transport tab by the new situation.
    Conferencia->Recepcao->Abre();
    ativaDesativaTela(livre);
    habilitaDesabilitaCampos();
    if (PageControl1->ActivePage() == TabSheetCusto)
        AbreTitulosPagar();
    Transporte->HabilitaTransporte();
    if (!erros.isEmpty())
        MessageDlg(erros.join(QLatin1Char('\n')) + QStringLiteral("\nA mensagem fica pendente e será enviada novamente."),
                   mtWarning, {mbOK});
    // The warnings wait until the screen shows the new situation. Those about manifests need a
    // reader, so an import leaves them out.
    if (!manifestos.isEmpty() && !ImportacaoAutomatica)
        MessageDlg(manifestos.join(QLatin1Char('\n')), mtWarning, {mbOK});
    return true;
}

// The key field counts as enabled while the model shows it: a screen locked by the invoice's
// situation (a closed invoice being reopened) keeps the stored key and its checks.
bool TF_Nota_Entrada_Detalhe_Novo::ChaveHabilitada() const { return !DBEdit_Chave->isHidden(); }

// The items tab is brought forward even if the box cannot take the focus. Focus itself is asked
// for only on a visible form and an enabled box, as in the two methods that follow.
void TF_Nota_Entrada_Detalhe_Novo::FocaModelo()
{
    PageControl1->SetActivePage(TabSheetItens);
    if (isVisible() && DBEdit_Modelo->isEnabled())
        DBEdit_Modelo->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::FocaSerie()
{
    if (isVisible() && DBEdit_Serie->isEnabled())
        DBEdit_Serie->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::FocaParte()
{
    if (isVisible() && DBEdit_Codigo->isEnabled())
        DBEdit_Codigo->SetFocus();
}

// Counterpart of PreparaAlteracao: the same form serves one invoice after another, so locks left
// by an edited invoice have to be taken off before a new one.
void TF_Nota_Entrada_Detalhe_Novo::PreparaNovo()
{
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit_Empresa, DBEdit_Entrada, DBEdit_Emissao})
        w->setEnabled(true);
    DBEdit_Empresa->SetColor(clWindow);
}

// An existing invoice keeps its company and entry date; the menu colour marks the company box as
// locked.
void TF_Nota_Entrada_Detalhe_Novo::PreparaAlteracao()
{
    DBEdit_Empresa->setEnabled(false);
    DBEdit_Empresa->SetColor(clMenu);
    DBEdit_Entrada->setEnabled(false);
    PageControl1->SetActivePage(TabSheetItens);
}

// Only locks. False leaves the box as it is and does not open it, so unlocking remains with
// PreparaNovo for the company and with FormShow for the category.
void TF_Nota_Entrada_Detalhe_Novo::TravaCategoriaEmpresa(bool categoria, bool empresa)
{
    if (categoria) {
        DBEdit28->setEnabled(false);
        DBEdit28->SetColor(clMenu);
        b_categoria->SetEnabled(false);
    }
    if (empresa) {
        DBEdit_Empresa->setEnabled(false);
        DBEdit_Empresa->SetColor(clMenu);
    }
}

// Prepares the form for the invoice now in the list's record. Nothing may be left from the
// previous one, so members and groups are reset first, then the category is applied, the editors
// are loaded, and only then are the locks worked out from situation and items.
void TF_Nota_Entrada_Detalhe_Novo::FormShow(TObject *Sender)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    v_credito_icms_ativo_permanente = 0;
    vRealizaApontamentoRetornoNotaRemessa = 0;
    // The hook is run by the inherited save. It only queues a message and raises a flag; the
    // sending itself is done by Grava after the commit.
    OnCommit = [this](bool exclusao) { EnviaWebhookReclassificacao(exclusao); };
    // All groups that depend on the category are hidden first, since the form may still show those
    // of the previous invoice. DBEdit28Exit below brings back the ones this category needs.
    for (QWidget *g : std::initializer_list<QWidget *>{gbRecepcaoProduto, gbContratoDespesas, gbBoletimOcorrencia,
                                                       cxDB_RegraFinanceira, gbOrdemCompraAnimais, gbOrdemCompra,
                                                       gbOrdemAbastecimento, pnSolicitante})
        g->setVisible(false);
    TF_DetailGrid2::FormShow(Sender);
    m_recepcaoCarregada = H("ID_RECEPCAO_PRODUTO")->Value();
    vNFE_Produtor_Rural = 0;
    utilizaQuantidadeCaixa = 0;
    // False until a new invoice is saved for the first time, when Grava sets it. Until then Grava
    // logs no renumbering, and PageControl1Change ties the entry date to the payables.
    auxT = h.State() != dsInsert;
    valida_ordem_compra_animais = true;
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsVariant(H("CODIGO_EMPRESA")->Value());
    Q_Parametros.Open();
    AbreItens();
    AbreOutrosImpostos();
    PageControl1->SetActivePage(TabSheetItens);
    const bool documento = RetornaConfiguracao(QStringLiteral("Documento_Nota_Entrada")).toInt() == 1;
    const bool complemento = RetornaConfiguracao(QStringLiteral("VISUALIZA_NUMERO_COMPLEMENTO")).toInt() == 1;
    DBEdit_Documento->SetVisible(documento);
    DBEdit_NumeroComplemento->SetVisible(complemento);
    if (QWidget *a = findChild<QWidget *>(QStringLiteral("lbA")))
        a->setVisible(complemento);
    qryTipoLigacao.Close();
    qryTipoLigacao.Open();
    qryGrupoTensao.Close();
    qryGrupoTensao.Open();
    ConfiguraAbaEnergia();
    tbsContabil->SetTabVisible(RetornaConfiguracao(QStringLiteral("Utiliza_Objeto_Custo_Entrada")).toInt() == 1);
    Transporte->Abre();
    // The remembered category belongs to the previous invoice. The null sender marks a call made
    // by the form and not by the clerk, so DBEdit28Exit neither takes the shortcut for an
    // unchanged category nor moves the focus.
    m_categoriaAplicadaValida = false;
    DBEdit28Exit(nullptr);
    ConfiguraPaineisComissao();
    CartaFrete->Abre();
    OrdensAbastecimento->Abre();
    RateioFrete->Abre();
    Conferencia->Recepcao->ConfiguraPorCategoria();
    DocumentosRelacionados->Abre();
    OrdensAnimais->Abre();
    Invoices->Abre();
    // Category and currency can be chosen only while the invoice is being inserted. Changing them
    // later would contradict the defaults, items and taxes already derived from them.
    const bool inserindo = h.State() == dsInsert;
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit28, b_categoria, DBEdit31})
        w->setEnabled(inserindo);
    DBEdit28->SetColor(inserindo ? clWindow : clMenu);
    DBEdit31->SetColor(inserindo ? clWindow : clMenu);
    const QString situacao = H("SITUACAO")->AsString();
    // An invoice in situation C or R can be neither closed nor reopened.
    b_conferir_nota->SetEnabled(situacao != QLatin1String("C") && situacao != QLatin1String("R"));
    // The starting point for the renumbering log in Grava. Empty means that there is no earlier
    // number to compare with, so a new invoice is never logged as renumbered.
    if (h.State() == dsEdit)
        numero_antigo = H("NOTA_ENTRADA")->AsString();
    else
        numero_antigo.clear();
    // Old and new start equal, so no change is seen until the clerk has passed through one of
    // these boxes.
    old_total_produtos = new_total_produtos = Cur(H("TOTAL_PRODUTOS"));
    old_descontos = new_descontos = Cur(H("DESCONTOS"));
    old_despesas_acessorias = new_despesas_acessorias = Cur(H("DESPESAS_ACESSORIAS"));
    F_Item->configurarCampoDesconto(0, 0, false);
    const bool iva = Lista->Q_ConfigErp.Active() &&
                     Lista->Q_ConfigErp.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860;
    gbTributacao->SetCaption(iva ? QStringLiteral("IVA") : QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    habilitaDesabilitaCampos();
    ativaDesativaTela(!notaentrada::SituacaoTravaNota(situacao));
    exibePageControlInferior();
    // An invoice of origin "R" takes neither items nor payables here.
    if (H("ORIGEM")->AsString() == QLatin1String("R"))
        for (TSpeedButton *b : {b_add_item, b_exclui_item})
            b->SetEnabled(false);
    cbCampoPesq->SetItemIndex(0);
    edtPesq->SetText(QString());
    vCGCFornecedorold = H("CODIGO_FORNECEDOR")->AsString();
    AbreAbasComplementares();
    // A new invoice starts at its category, because most defaults come from it; an existing one
    // starts at its number, if no item or title has locked that box.
    if (inserindo) {
        if (DBEdit28->isEnabled())
            DBEdit28->SetFocus();
    } else if (DBEdit_Nota->isEnabled()) {
        DBEdit_Nota->SetFocus();
    }
}

// Opens (true) or locks (false) the form as a whole and then applies the exceptions. The order
// carries the rules: each later block overrides what the broad calls on the panels have just set,
// so a new exception belongs after them.
void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status)
{
    const QString situacao = H("SITUACAO")->AsString();
    // The caption is more than text: b_conferir_notaClick reads it to decide between closing and
    // reopening, so both places must use the same wording. A locked invoice offers reopening,
    // except in situation O: with status false, F gives "&Reabrir Nota" and O still gives "&Fechar
    // Nota".
    b_conferir_nota->SetCaption(status || situacao == QLatin1String("O") ? QStringLiteral("&Fechar Nota")
                                                                         : QStringLiteral("&Reabrir Nota"));
    HabilitaEdicao(pnTopoEsquerdo, status);
    for (TSpeedButton *b : {b_add_item, b_exclui_item, b_MarcarTodos, b_DesmarcarTodos, b_gera_tributacao})
        b->SetEnabled(status);
    view_ItensEntrada->SetReadOnly(!status);
    if (QWidget *totais = findChild<QWidget *>(QStringLiteral("pnTotais")))
        HabilitaEdicao(totais, status);
    // The call just above went over the whole totals panel, the total included. The total is
    // calculated and never typed, so it is locked again after each pass.
    DBEdit_ValorTotal->SetReadOnly(true);
    Edit1->setEnabled(status);
    b_add_tributacao->SetEnabled(status);
    b_adiciona_tributacao->SetEnabled(status);
    b_exclui_tributacao->SetEnabled(status);
    if (status)
        HabilitaTributacao();
    HabilitaOutrosImpostos();
    // The header's right side and its lower tabs follow the whole header.
    HabilitaEdicao(pnTopoDireito, status);
    HabilitaEdicao(PageControl2, status);
    if (Boletins)
        Boletins->Habilita();
    if (OrdensAnimais)
        OrdensAnimais->Habilita();
    if (Invoices)
        Invoices->Habilita();
    // Closed, cancelled or denied invoices still open their items for viewing.
    if (!status)
        b_modifica_item->SetEnabled(true);
    // The expense contract changes only while the invoice is open or divergent.
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit_Contrato, btnContrato, edtParcela, btnParcela, edtDataVencimento})
        w->setEnabled(situacao == QLatin1String("A") || situacao == QLatin1String("D"));
    // An invoice imported from its XML keeps what the document said: only its IPI value may be put
    // right while it is not closed, cancelled, denied or awaiting analysis.
    if (H("IMPORTADA")->AsInteger() == 1 && Lista->Q_Nota_Entrada.State() != dsInsert) {
        // Runs last on purpose, since the calls above may just have opened these panels for an
        // invoice that is still open. An invoice in insert state is left out because it has no
        // stored document data to protect yet.
        for (QWidget *w : std::initializer_list<QWidget *>{pnPropriedadeRural, tbsTransporte, tbsContabil, tbsEnergia, gbRecepcaoProduto})
            HabilitaEdicao(w, false);
        for (TDBEdit *e : {DBEdit_Chave, DBEdit_PesoBruto, DBEdit_PesoLiquido})
            e->SetReadOnly(true);
        b_add_item->SetEnabled(false);
        // The IPI box gets both settings explicitly, whatever the panel was given: situations A
        // and D open it, while C, F, O and R keep it locked.
        const bool ipi = situacao != QLatin1String("C") && situacao != QLatin1String("F") && situacao != QLatin1String("O") &&
                         situacao != QLatin1String("R");
        DBEdit_IPI->setEnabled(ipi);
        DBEdit_IPI->SetReadOnly(!ipi);
    }
}

// Locks the fields that identify the invoice as soon as it has an item or a payable title, because
// those rows were made for this party, number, currency and date. The check reads the database
// each time, so removing the last item opens the fields at the next call.
void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos()
{
    if (!Q_Item_Entrada.Active())
        AbreItens();
    // The titles are looked up only if there is no item, which saves a query in the usual case.
    const bool temItemOuTitulo =
        !Q_Item_Entrada.IsEmpty() ||
        !Valor(QStringLiteral("SELECT 1 FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = :N LIMIT 1"),
               {{QStringLiteral("N"), Chave()}}).isNull();
    for (TDBEdit *e : {DBEdit_Nota, DBEdit_Documento, DBEdit_NumeroComplemento, DBEdit_Codigo, DBEdit_CNPJ, DBEdit31,
                       DBEdit_Especie, DBEdit_Serie})
        e->setEnabled(!temItemOuTitulo);
    for (TDBDateEdit *e : {DBEdit_Entrada, DBEdit_Emissao}) {
        e->setEnabled(!temItemOuTitulo);
        e->SetReadOnly(temItemOuTitulo);
    }
    // With neither items nor titles, a new invoice whose category box is locked still keeps its
    // number locked. An open category box, or an invoice past its insertion, opens it.
    if (!temItemOuTitulo)
        DBEdit_Nota->setEnabled(DBEdit28->isEnabled() || Lista->Q_Nota_Entrada.State() != dsInsert);
}

// Loads a tab when it is entered, which may also write: the tax tab can generate the tax lines,
// the items tab the items, and the financial tab saves the header first. Switching tabs is
// therefore not a mere display action, and the locks are worked out again at the end.
void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(TObject *)
{
    const QString situacao = H("SITUACAO")->AsString();
    if (PageControl1->ActivePage() == TabSheetImpostos && gbTributacao->Visible()) {
        // The tax lines are generated only if the invoice has none, so coming back to the tab does
        // not replace lines that were already there or corrected by hand.
        if (Valor(QStringLiteral("SELECT 1 FROM erp_mat.tributacao_entrada WHERE sequencial_nota_entrada = :N LIMIT 1"),
                  {{QStringLiteral("N"), Chave()}}).isNull())
            Executa(QStringLiteral("SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(:N)"), {{QStringLiteral("N"), Chave()}});
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT DISTINCT codigo_natureza_operacao FROM erp_mat.tributacao_entrada "
                                     "WHERE sequencial_nota_entrada = :N ORDER BY 1"));
        q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Chave());
        q.Open();
        // The list holds each operation code of the invoice once, in order. The first is selected
        // before the grids are refreshed; without any code the name beside the list is emptied, as
        // it would otherwise still show the previous invoice's.
        Edit1->Items->Clear();
        for (; !q.Eof(); q.Next())
            Edit1->Items->Add(q.Fields[0]->AsString());
        if (Edit1->Items->Count() > 0)
            Edit1->SetItemIndex(0);
        else
            lbNomeCfop->SetCaption(QString());
        AtualizaGridsTributacao();
        AbreOutrosImpostos();
    }
    const bool fechada = situacao == QLatin1String("F");
    if (PageControl1->ActivePage() == TabSheetItens) {
        AbreItens();
        // Items generated on the database side, once, for an invoice that has none (saved first
        // unless it is closed).
        if (Q_Item_Entrada.IsEmpty() && RetornaConfiguracao(QStringLiteral("GERAR_ITEM_ENTRADA")).toInt() == 1) {
            if (!fechada)
                GravaMantendoEdicao();
            // The database function is given only the key, which is why the header had to be saved
            // first. The items are then opened again, since the query read before shows none.
            Executa(QStringLiteral("SELECT erp_mat.pkg_item_entrada__gera_item_entrada(:N)"), {{QStringLiteral("N"), Chave()}});
            AbreItens();
        }
    }
    habilitaDesabilitaCampos();
    if (PageControl1->ActivePage() == TabSheetCusto) {
        // The titles and their cost are read from the database by key, so pending header input is
        // stored first. A closed invoice has nothing to store.
        if (!fechada)
            GravaMantendoEdicao();
        // The freight's cost is generated for invoices entered under the cost system, while the
        // invoice may still change: a closed one keeps the spread its payables' cost follows.
        const QVariant inicio = RetornaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
        // The start date itself is included: with a start of 1 January, an invoice entered on 1
        // January qualifies and one of 31 December does not. Without a configured start or an
        // entry date nothing is generated.
        if (!inicio.isNull() && !inicio.toString().isEmpty() && !H("DATA_ENTRADA")->IsNull() &&
            DateTimeToQDate(H("DATA_ENTRADA")->AsDateTime()) >= inicio.toDate() && !notaentrada::SituacaoTravaNota(situacao))
            notaentrada::GeraCustoNotaFrete(Lista->Q_Nota_Entrada.Database(), Chave());
        AbreTitulosPagar();
        DistribuicaoCusto->AbreDistribuicao();
    }
    // A new invoice keeps its entry date once it has payables.
    if (!auxT) {
        const bool titulos =
            !Valor(QStringLiteral("SELECT 1 FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = :N LIMIT 1"),
                   {{QStringLiteral("N"), Chave()}}).isNull();
        DBEdit_Entrada->setEnabled(!titulos);
        DBEdit_Entrada->SetReadOnly(titulos);
    }
    ativaDesativaTela(!notaentrada::SituacaoTravaNota(situacao));
    // The typed lines are added and deleted from the lines' menu (Ins, Ctrl+Del).
    pnBotoesTributacao->SetVisible(false);
    AtivaAbasComplementares();
}

// Applies the entry category to the header. It has three callers: the clerk leaving the box, the
// category lookup, and FormShow with a null sender. The flags of the category are copied to
// members for other methods, then the groups, tabs and locks are set, and defaults are written,
// most of them only for a new invoice. An invoice in browse state leaves early, because the rest
// writes to fields.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(TObject *Sender)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    // Opened again each time because the company may have been changed since, and the series and
    // species used below belong to a company.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsVariant(H("CODIGO_EMPRESA")->Value());
    Q_Parametros.Open();
    TQuery cat;
    // The default series gets the model's format only if it consists of digits; the cast to a
    // number would fail on a series of letters, which is therefore passed on unchanged. PERMITIDA
    // is 1 for an active category that is either open to all or granted to the current database
    // user.
    cat.SQL.SetText(QStringLiteral(
        "SELECT c.*, m.codigo AS codigo_modelo_documento_efd, m.descricao AS desc_modelo_documento_efd, m.especie_padrao, "
        "CASE WHEN m.formato_serie IS NOT NULL AND m.serie_padrao ~ '^[0-9]+$' "
        "     THEN ltrim(to_char(m.serie_padrao::numeric, m.formato_serie)) ELSE m.serie_padrao END AS serie_padrao, "
        "CASE WHEN c.ativa = 1 AND (c.utiliza_permissao_usuario = 0 OR EXISTS (SELECT 1 FROM erp_mat.categoria_entrada_usuario u "
        "  WHERE u.sequencial_categoria_entrada = c.sequencial_categoria_entrada AND u.usuario = upper(session_user))) "
        "     THEN 1 ELSE 0 END AS permitida "
        "FROM erp_mat.categoria_nota_entrada c "
        "LEFT JOIN erp_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = c.id_modelo_documento_efd "
        "WHERE c.sequencial_categoria_entrada = :C"));
    cat.ParamByName(QStringLiteral("C"))->SetAsVariant(H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    cat.Open();
    auto c = [&](const char *nome) { return cat.FieldByName(QString::fromLatin1(nome)); };
    if (!cat.IsEmpty())
        NFE_transferenciaICMS = c("NOTA_TRANSFERENCIA_ICMS")->AsInteger();
    if (h.State() != dsInsert && h.State() != dsEdit)
        return;
    ConfiguraPaineisComissao();
    const bool nova = h.State() == dsInsert;
    // Left by the clerk with the category its defaults came from: nothing is taken again.
    const QVariant categoria = H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value();
    // A null sender passes this test, so FormShow always applies the category in full. For the
    // clerk it keeps series, species and other input from being reset by merely tabbing through
    // the box.
    if (Sender && m_categoriaAplicadaValida && categoria == m_categoriaAplicada)
        return;
    m_categoriaAplicada = categoria;
    m_categoriaAplicadaValida = true;
    // On an existing invoice the name is touched only if the category differs from the stored one.
    // A category that is unknown, inactive or not granted to the user leaves an empty name, which
    // is what the clerk sees of the rejection here.
    if (nova || H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value() != H("SEQUENCIAL_CATEGORIA_ENTRADA")->OldValue()) {
        if (!cat.IsEmpty() && c("PERMITIDA")->AsInteger() == 1) {
            H("NOME_CATEGORIA")->SetAsString(c("DESCRICAO")->AsString().left(40));
            H("CATEGORIA_NOTA_COMPLEMENTO")->SetAsInteger(c("NOTA_COMPLEMENTO")->AsInteger());
        } else {
            H("NOME_CATEGORIA")->SetAsString(QString());
            H("CATEGORIA_NOTA_COMPLEMENTO")->Clear();
        }
    }
    // Reset before the early return below, so that no value of the previous category survives.
    vInformarQtdeAuxMovEstoque = 0;
    // Without a row there is nothing to read, so everything that uses c() further down has to be
    // skipped. The three transport flags are cleared first, or the lower tabs would still follow
    // the previous category.
    if (cat.IsEmpty()) {
        ConfiguraSolicitante();
        m_transporteCategoria = m_freteCategoria = m_volumesCategoria = false;
        ConfiguraAbaTransporte();
        exibePageControlInferior();
        return;
    }
    vNFE_Produtor_Rural = c("NFE_PRODUTOR_RURAL")->AsInteger();
    vRealizaApontamentoRetornoNotaRemessa = c("REALIZAR_APONTAMENTO_RET_REM")->AsInteger();
    utilizaQuantidadeCaixa = c("UTILIZA_QUANTIDADE_CAIXA")->AsInteger();
    solicita_boletim_ocorrencia = c("SOLICITAR_BOLETIM_OCORRENCIA")->AsInteger();
    contrato_despesa = c("CONTRATO_DESPESA")->AsInteger();
    // Null counts as 1: a category that says nothing about it requires a purchase order, and only
    // an explicit 0 lifts that.
    obriga_ordem_compra = c("OBRIGATORIO_ORDEM_COMPRA")->IsNull() ? 1 : c("OBRIGATORIO_ORDEM_COMPRA")->AsInteger();
    Estoque = c("ESTOQUE")->AsInteger();
    FsolicitarBoletimOcorrencia = c("SOLICITAR_BOLETIM_OCORRENCIA")->AsInteger();
    // Both marks are needed; an import alone or the other mark alone gives false.
    v_nf_importacao_cat108 = c("IMPORTACAO")->AsInteger() == 1 && c("PORTARIA_CAT108_2013")->AsInteger() == 1;
    v_credito_icms_ativo_permanente = c("CREDITO_ICMS_ATIVO_PERMANENTE")->AsInteger();
    // An ICMS credit on fixed assets carries no amounts of goods or services.
    {
        const bool ativo = v_credito_icms_ativo_permanente == 1;
        const std::pair<TDBEdit *, const char *> valores[] = {{DBEdit_TotalProdutos, "TOTAL_PRODUTOS"}, {DBEdit_Descontos, "DESCONTOS"},
                                                               {DBEdit_Despesas, "DESPESAS_ACESSORIAS"},
                                                               {DBEdit_ValorServico, "VALOR_SERVICO"}, {DBEdit_ValorTotal, "VALOR_TOTAL"}};
        for (const auto &[e, campo] : valores) {
            // Zero is written only where the value is null or something else, so a field already
            // at zero is not assigned again each time the category is applied.
            if (ativo && (H(campo)->IsNull() || H(campo)->AsCurrency() != Currency()))
                H(campo)->SetAsInteger(0);
            // Set for both cases, so that changing from such a category to an ordinary one opens
            // the boxes again.
            e->setEnabled(!ativo);
            e->SetColor(ativo ? clMenu : clWindow);
        }
    }
    // The category's setting counts only under this calculation method; under any other the value
    // stays at the 0 set above.
    if (Lista->vCalculoFaturamento == QLatin1String("METODO_M"))
        vInformarQtdeAuxMovEstoque = c("INFORMAR_QTDE_AUX_MOV_ESTOQUE")->AsInteger();
    // The purchase document the category asks for: one group of the header's right side.
    gbRecepcaoProduto->SetVisible(c("SOLICITA_NUMERO_RECEPCAO")->AsInteger() == 1);
    // The first match wins: occurrence report, fuel order, expense contract, and otherwise the
    // purchase order. A category that asks for both a report and a fuel order shows only the
    // report, and exige_ordem_abastecimento stays 0 because its branch is not reached.
    exige_ordem_abastecimento = 0;
    if (c("SOLICITAR_BOLETIM_OCORRENCIA")->AsInteger() == 1) {
        gbBoletimOcorrencia->SetVisible(true);
        gbOrdemCompra->SetVisible(false);
        gbOrdemAbastecimento->SetVisible(false);
        solicita_boletim_ocorrencia = 1;
        cxDB_RegraFinanceira->SetVisible(VerificaNovaDevolucaoFinanceira());
        Boletins->AbreBoletins();
    } else if (c("EXIGE_ORDEM_ABASTECIMENTO")->AsInteger() == 1) {
        gbOrdemAbastecimento->SetVisible(true);
        for (QWidget *w : std::initializer_list<QWidget *>{gbBoletimOcorrencia, cxDB_RegraFinanceira, gbOrdemCompra})
            w->setVisible(false);
        solicita_boletim_ocorrencia = 0;
        exige_ordem_abastecimento = 1;
    } else if (c("CONTRATO_DESPESA")->AsInteger() == 1) {
        gbContratoDespesas->SetVisible(true);
        for (QWidget *w : std::initializer_list<QWidget *>{gbOrdemCompra, gbBoletimOcorrencia, cxDB_RegraFinanceira,
                                                           gbOrdemAbastecimento, gbOrdemCompraAnimais})
            w->setVisible(false);
        solicita_boletim_ocorrencia = 0;
    } else {
        gbOrdemCompra->SetVisible(true);
        for (QWidget *w : std::initializer_list<QWidget *>{gbContratoDespesas, gbBoletimOcorrencia, cxDB_RegraFinanceira,
                                                           gbOrdemAbastecimento})
            w->setVisible(false);
        solicita_boletim_ocorrencia = 0;
    }
    // Decided after the chain above and stronger than it: a category without other demands has
    // just been given the purchase order group, which is taken away again here. Placed before the
    // chain, both groups would be visible.
    if (c("EXIGE_ORDEM_COMPRA_ANIMAIS")->AsInteger() == 1) {
        gbOrdemCompraAnimais->SetVisible(true);
        for (QWidget *w : std::initializer_list<QWidget *>{gbBoletimOcorrencia, cxDB_RegraFinanceira, gbOrdemCompra})
            w->setVisible(false);
        solicita_boletim_ocorrencia = 0;
    } else {
        gbOrdemCompraAnimais->SetVisible(false);
    }
    if (Invoices)
        Invoices->TabInvoice->SetTabVisible(c("UTILIZA_INVOICE")->AsInteger() == 1);
    ConfiguraSolicitante();
    // These marks are copied to the invoice when it is created. An existing invoice keeps the ones
    // it was saved with, even if the category has been changed since.
    if (nova) {
        H("EH_FRETE")->SetAsInteger(c("FRETE")->AsInteger());
        H("CREDITO_CIAP")->SetAsInteger(c("CREDITO_CIAP")->AsInteger());
        H("EXIGE_OS_MNT_APLICACAO_DIRETA")->SetAsInteger(c("EXIGE_OS_MNT_APLICACAO_DIRETA")->AsInteger());
        H("DEVOLUCAO")->SetAsInteger(c("DEVOLUCAO")->AsInteger());
        H("IMPORTACAO")->SetAsInteger(c("IMPORTACAO")->AsInteger());
        H("EXIGE_ORDEM_COMPRA_ANIMAIS")->SetAsInteger(c("EXIGE_ORDEM_COMPRA_ANIMAIS")->AsInteger());
    }
    H("IMPRIME_NOTA")->SetAsInteger(c("IMPRIME_NOTA_DEVOLUCAO")->AsInteger());
    // The model's defaults go to new invoices only, so a saved series is not overwritten. A model
    // without a default series or species leaves the field as it is.
    if (nova && !c("CODIGO_MODELO_DOCUMENTO_EFD")->IsNull()) {
        H("CODIGO_MODELO_DOCUMENTO")->SetAsString(c("CODIGO_MODELO_DOCUMENTO_EFD")->AsString());
        H("DESCRICAO_MODELO_DOCUMENTO")->SetAsString(c("DESC_MODELO_DOCUMENTO_EFD")->AsString());
        H("ID_MODELO_DOCUMENTO_EFD")->SetAsVariant(c("ID_MODELO_DOCUMENTO_EFD")->Value());
        if (!c("SERIE_PADRAO")->IsNull())
            H("SERIE")->SetAsString(c("SERIE_PADRAO")->AsString());
        if (!c("ESPECIE_PADRAO")->IsNull())
            H("ESPECIE")->SetAsString(c("ESPECIE_PADRAO")->AsString());
    }
    // Stands after the model's defaults so that the company's series and species for this kind of
    // invoice replace them. The columns are looked up with FindField, and one that is missing
    // changes nothing.
    if (vNFE_Produtor_Rural == 1 && !Q_Parametros.IsEmpty()) {
        if (TField *e = Q_Parametros.FindField(QStringLiteral("ESPECIE_NFE_ENT_PRODUTOR_RURAL")))
            H("ESPECIE")->SetAsString(e->AsString());
        if (TField *s = Q_Parametros.FindField(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL")))
            H("SERIE")->SetAsString(s->AsString());
    }
    // The destination state has a meaning only for freight. It is cleared otherwise, so that a
    // value typed under a freight category does not remain in a hidden field.
    const bool frete = c("FRETE")->AsInteger() == 1;
    L_UFDestino->SetVisible(frete);
    DBEdit_UFDestino->SetVisible(frete);
    if (!frete && !H("UF_DESTINO")->IsNull())
        H("UF_DESTINO")->Clear();
    // The tab appears if at least one of its two groups is needed, and each group then follows its
    // own condition. A category with only CONTA_DEBITO set shows the tab with the other taxes and
    // hides the group of ICMS and its companions, which also keeps PageControl1Change from
    // generating tax lines.
    const bool livro = c("LIVRO_FISCAL")->AsInteger() == 1 || c("INCLUIR_ESC_PIS_COFINS")->AsInteger() == 1;
    TabSheetImpostos->SetTabVisible(livro || c("CONTA_DEBITO")->AsInteger() == 1);
    gbTributacao->SetVisible(livro);
    gbOutrosImpostos->SetVisible(c("CONTA_DEBITO")->AsInteger() == 1);
    // The party.
    const bool devolucao = c("DEVOLUCAO")->AsInteger() == 1;
    // A return is made out to a client, any other invoice to a supplier. The code of the other
    // kind is cleared, so the header never keeps both parties after a change of category.
    HabilitaFornecedorOuCliente(devolucao);
    if (devolucao) {
        if (!H("CODIGO_FORNECEDOR")->IsNull())
            H("CODIGO_FORNECEDOR")->Clear();
    } else if (!H("CODIGO_CLIENTE")->IsNull()) {
        H("CODIGO_CLIENTE")->Clear();
    }
    // The origin invoice of a complement.
    const bool complemento = c("NOTA_COMPLEMENTO")->AsInteger() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{L_NotaComplemento, L_SerieComplemento, DBEdit_NotaComplemento,
                                                       DBEdit_SerieComplemento, b_NF_Origem})
        w->setVisible(complemento);
    // A field that is hidden must not keep a value, or an ordinary invoice would be saved with a
    // reference to an origin invoice.
    if (!complemento) {
        if (!H("NOTA_COMPLEMENTO")->IsNull())
            H("NOTA_COMPLEMENTO")->Clear();
        if (!H("SERIE_COMPLEMENTO")->IsNull())
            H("SERIE_COMPLEMENTO")->Clear();
    }
    // Numbering: an invoice the company numbers as its own NF-e, or a return it numbers itself,
    // takes the series and species of its kind here; its number is drawn from the company's
    // counter when it is saved (the counter's row stays locked until the save ends), so that two
    // clerks never get the same number and a number is not spent on an invoice never saved.
    const bool numeraPorNFe = Lista->utiliza_nfe == 1 && c("IMPRIME_NOTA_DEVOLUCAO")->AsInteger() == 1;
    // Gives an empty text if the company has no parameter row or the column does not exist, which
    // the callers treat as "not configured".
    auto parametro = [&](const char *campo) {
        TField *p = Q_Parametros.Active() && !Q_Parametros.IsEmpty() ? Q_Parametros.FindField(QString::fromLatin1(campo)) : nullptr;
        return p ? p->AsString() : QString();
    };
    // Series and species are replaced independently, each only if it is configured. A company with
    // a series but no species thus keeps the species of the model.
    auto seriePor = [&](const char *serie, const char *especie) {
        if (!parametro(serie).isEmpty())
            H("SERIE")->SetAsString(parametro(serie));
        if (!parametro(especie).isEmpty())
            H("ESPECIE")->SetAsString(parametro(especie));
    };
    if (nova && c("IMPRIME_NOTA_DEVOLUCAO")->AsInteger() == 1) {
        // The order matters where several marks are set: a return that is also a rural producer's
        // invoice takes the producer's series, not the one for returns. An invoice outside the
        // NF-e numbering gets a series here only if it is a return and the company controls the
        // numbering.
        if (numeraPorNFe) {
            if (vNFE_Produtor_Rural == 1)
                seriePor("SERIE_NFE_ENT_PRODUTOR_RURAL", "ESPECIE_NFE_ENT_PRODUTOR_RURAL");
            else if (devolucao)
                seriePor("SERIE_DEVOLUCAO_SAIDA", "ESPECIE_DEVOLUCAO_SAIDA");
            else
                seriePor("SERIE_MATERIA_PRIMA", "ESPECIE_MATERIA_PRIMA");
        } else if (devolucao && parametro("CONTROLA_NUMERACAO_NOTA") == QLatin1String("1")) {
            seriePor("SERIE_MATERIA_PRIMA", "ESPECIE_MATERIA_PRIMA");
        }
    }
    // Records at creation how the invoice is numbered: D if the company numbers it as its own
    // NF-e, M otherwise. Existing invoices keep their origin.
    if (nova)
        H("ORIGEM")->SetAsString(numeraPorNFe ? QStringLiteral("D") : QStringLiteral("M"));
    // If the company numbers the invoice itself, the clerk may not type any of these; the number
    // follows at the save. The boxes open again under a category that does not number this way.
    for (TDBEdit *e : {DBEdit_Especie, DBEdit_Serie, DBEdit_Nota, DBEdit_Documento, DBEdit_NumeroComplemento})
        e->setEnabled(!numeraPorNFe);
    // Has the last word on the species: model 55 is the NF-e, so "NFe" replaces whatever the
    // model's defaults or the company's parameters have set before.
    if (nova && H("CODIGO_MODELO_DOCUMENTO")->AsString() == QLatin1String("55"))
        H("ESPECIE")->SetAsString(QStringLiteral("NFe"));
    tbsContabil->SetTabVisible(RetornaConfiguracao(QStringLiteral("UTILIZA_OBJETO_CUSTO_ENTRADA")).toInt() == 1);
    // These flags are set before the tabs are configured below, and exibePageControlInferior
    // follows after that, since it looks at which tabs are visible.
    m_transporteCategoria = c("REGISTRO_88_GRF")->AsInteger() == 1 || c("IMPORTACAO")->AsInteger() == 1 ||
                            c("NFE_ESTORNO")->AsInteger() == 1;
    m_volumesCategoria = c("IMPORTACAO")->AsInteger() == 1 || c("NFE_ESTORNO")->AsInteger() == 1;
    m_freteCategoria = frete;
    Conferencia->Recepcao->ConfiguraPorCategoria();
    RateioFrete->Abre();
    ConfiguraAbaTransporte();
    ConfiguraAbaEnergia();
    exibePageControlInferior();
    Transporte->HabilitaTransporte();
    // The category just applied becomes the transport editor's point of comparison for the next
    // change.
    Transporte->v_sequencial_categoria_entrada_old = H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value();
    if (nova)
        Transporte->v_codigo_modelo_documento_old = H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed();
    // A category typed before its party: on to the party's box. Once the party is there, Tab goes on
    // to the box after the category's.
    const bool semParte = H("CODIGO_FORNECEDOR")->IsNull() && H("CODIGO_CLIENTE")->IsNull();
    // Takes the first box of the list that is visible and enabled, so boxes hidden by the category
    // or locked by the numbering are passed over. The call from FormShow has no sender and sets
    // its own focus afterwards.
    if (Sender && semParte) {
        for (TDBEdit *e : {DBEdit_CNPJ, DBEdit_Nota, DBEdit_Documento, DBEdit_NumeroComplemento, DBEdit_NotaComplemento,
                           DBEdit_SerieComplemento})
            if (e->isVisible() && e->isEnabled()) {
                e->SetFocus();
                break;
            }
    }
}

// Saves the header through the inherited method and adds what must come before and after it: the
// check for a requester before, the pending message and the renumbering log after. If the check or
// the save throws, nothing is sent and nothing is logged.
void TF_Nota_Entrada_Detalhe_Novo::Grava()
{
    TQuery &h = Lista->Q_Nota_Entrada;
    const QString situacao = H("SITUACAO")->AsString();
    QString log;
    // Invoices in situation F, C or R are saved without the check for a requester and without a
    // renumbering log.
    if (situacao != QLatin1String("F") && situacao != QLatin1String("C") && situacao != QLatin1String("R")) {
        // A purchase without purchase order names the employee who asked for it.
        if (gbOrdemCompra->Visible() && pnSolicitante->Visible() && H("CODIGO_FUNCIONARIO")->IsNull() &&
            Valor(QStringLiteral("SELECT 1 FROM erp_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = :N LIMIT 1"),
                  {{QStringLiteral("N"), Chave()}}).isNull()) {
            // The field is brought into view before the refusal, so the clerk stands at the box
            // that has to be filled in.
            PageControl1->SetActivePage(TabSheetItens);
            if (isVisible() && DBEdit11->isEnabled())
                DBEdit11->SetFocus();
            RecusaNota(QStringLiteral("Informe o solicitante da ordem de compra!"));
        }
        // The text is put together while the old number is still known, but written only after the
        // save: changing 123 to 124 is logged once, and a save that fails leaves no entry about a
        // change that never happened.
        if (auxT && !numero_antigo.isEmpty() && H("NOTA_ENTRADA")->AsString() != numero_antigo)
            log = QStringLiteral("(Alteração) Numero Antigo da Nota: %1 - Numero Novo da Nota: %2 - Usuário: %3 - Data: %4")
                      .arg(numero_antigo, H("NOTA_ENTRADA")->AsString(), UsuarioAtual(),
                           DateToStr(DateOf(DataHoraServidor())));
    }
    // The commit hook raises this flag during the inherited save. It is cleared first so that a
    // flag left from an earlier save does not send a message now.
    m_webhookAposCommit = false;
    TF_DetailGrid2::Grava();
    // The message owed by the commit hook goes out now that the save is committed; a failure
    // leaves it pending in the outbox (and the invoice saved).
    if (m_webhookAposCommit && !h.Database()->InTransaction()) {
        // Reached only outside a transaction. Inside one nothing is posted, because the save could
        // still be rolled back; the message then stays in its table as pending.
        m_webhookAposCommit = false;
        const QStringList erros = notaentrada::EnviaWebhooksNotaEntrada(h.Database(), Chave(), PostaWebhook);
        if (erros.isEmpty())
            EnviaWebHooks = QStringLiteral("N");
        else
            MessageDlg(erros.join(QLatin1Char('\n')) + QStringLiteral("\nA mensagem fica pendente e será enviada novamente."),
                       mtWarning, {mbOK});
    }
    if (!log.isEmpty()) {
        GravaLogAuditoria(log, QStringLiteral("update"), QStringLiteral("F_Nota_Entrada_Detalhe"));
        // The saved number is the new starting point, otherwise each further save in this session
        // would log the same change again.
        numero_antigo = H("NOTA_ENTRADA")->AsString();
    }
    // From the first save on, the invoice counts as existing, so a later change of its number is
    // logged.
    auxT = true;
}

// Locks the entry date of invoices from before the start of the cost system. With a start of 1
// January, an entry of 31 December is locked and one of 1 January stays open. If either date is
// missing, the box stays open too.
void TF_Nota_Entrada_Detalhe_Novo::TravaDataEntrada()
{
    const QVariant inicio = RetornaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    DBEdit_Entrada->setEnabled(!(!inicio.isNull() && !H("DATA_ENTRADA")->IsNull() &&
                                 inicio.toDate() > DateTimeToQDate(H("DATA_ENTRADA")->AsDateTime())));
}

// Hides the lower tab set when none of its tabs is shown, so it leaves no empty strip. It reads
// the tabs' current state and therefore has to be called after they have been configured.
void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior()
{
    PageControl2->SetVisible(tbsTransporte->TabVisible() || tbsContabil->TabVisible() || tbsEnergia->TabVisible());
}

void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(TObject *)
{
    if (!b_categoria->Enabled())
        return;
    EditaCabecalho();
    H("CODIGO_FUNCIONARIO")->Clear();
    H("NOME")->Clear();
    if (!DBEdit28->isEnabled())
        return;
    if (isVisible())
        DBEdit28->SetFocus();
    // Offers the active categories that are open to all or granted to the current database user.
    // DBEdit28Exit checks the permission again, since a code can also be typed without using this
    // list.
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "SELECT c.descricao AS \"Descrição\", c.sequencial_categoria_entrada AS \"Código\"\n"
        "  FROM erp_mat.categoria_nota_entrada c\n"
        " WHERE c.ativa = 1 AND (coalesce(c.utiliza_permissao_usuario, 0) = 0 OR EXISTS (\n"
        "       SELECT 1 FROM erp_mat.categoria_entrada_usuario u\n"
        "        WHERE u.sequencial_categoria_entrada = c.sequencial_categoria_entrada AND u.usuario = upper(session_user)))\n"
        " ORDER BY c.descricao"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    H("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsVariant(codigo);
    // Called directly because choosing from the list does not make the clerk leave the box.
    // Passing the box as sender makes it count as the clerk's own action: choosing the category
    // already applied changes nothing, and the focus may move on to the party.
    DBEdit28Exit(DBEdit28);
}

// Commit hook of the save: decides whether a reclassification message is owed and queues it in the
// outbox table. It never posts anything itself; it raises m_webhookAposCommit, and Grava does the
// sending. A deletion owes no message.
void TF_Nota_Entrada_Detalhe_Novo::EnviaWebhookReclassificacao(bool Exclusao)
{
    m_webhookAposCommit = false;
    if (Exclusao)
        return;
    if ((Tipo_Operacao != QLatin1String("I") && Tipo_Operacao != QLatin1String("D")) || EnviaWebHooks != QLatin1String("S"))
        return;
    // A message also needs a configured receiver and at least one composite item in the invoice.
    // Without them no row is queued, so none stays pending for good.
    if (!RecursoIntegracaoConfigurado(TReclassificacao::NomeApi, TReclassificacao::NomeRecurso) || !ExisteItemComposto(Chave()))
        return;
    // The message is written with the save (an outbox row, unless one is already pending) and
    // posted after the commit, so that no peer hears of a save that was rolled back.
    const qint64 nota = Chave();
    try {
        // A pending row for the same invoice and operation is used again, so saving repeatedly
        // while the receiver is down leaves one message and not one for each save. A closing and a
        // reopening count separately.
        if (Valor(QStringLiteral("SELECT 1 FROM erp_mat.envio_webhook_nota_entrada WHERE sequencial_nota_entrada = :N "
                                 "AND operacao = :OP AND situacao = 'P' LIMIT 1"),
                  {{QStringLiteral("N"), nota}, {QStringLiteral("OP"), Tipo_Operacao}})
                .isNull())
            Executa(QStringLiteral("INSERT INTO erp_mat.envio_webhook_nota_entrada (id_envio, sequencial_nota_entrada, operacao) "
                                   "VALUES (nextval('erp_mat.sq_envio_webhook_nota_entrada'), :N, :OP)"),
                    {{QStringLiteral("N"), nota}, {QStringLiteral("OP"), Tipo_Operacao}});
    } catch (const Exception &e) {
        // The error is passed on with a hint at its origin, and the flag below is not raised, so
        // Grava does not try to send a message that was not queued.
        throw Exception(QStringLiteral("Erro ao comunicar com o WebHooks ") + e.Message());
    }
    // Raised at the very end, when a pending row is known to exist, either found or just inserted.
    m_webhookAposCommit = true;
}

// Gives two chances to stay before the inherited close runs: the invoices editor may object, and
// an invoice in situation D asks for confirmation. Setting Action to caNone keeps the form open,
// and the return keeps the inherited method from closing it all the same.
void TF_Nota_Entrada_Detalhe_Novo::FormClose(TObject *Sender, TCloseAction &Action)
{
    if (Invoices && !Invoices->ConfirmaSaida()) {
        Action = caNone;
        return;
    }
    if (Lista->Q_Nota_Entrada.Active() && !Lista->Q_Nota_Entrada.IsEmpty() && H("SITUACAO")->AsString() == QLatin1String("D") &&
        MessageDlg(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes) {
        Action = caNone;
        // The clerk stays to deal with the divergences, so the header goes back into edit state.
        EditaCabecalho();
        return;
    }
    TF_DetailGrid2::FormClose(Sender, Action);
    // The inherited method may also refuse the close. The items are released only if the form
    // really closes, as they are still on the screen otherwise.
    if (Action != caNone)
        Q_Item_Entrada.Close();
}
