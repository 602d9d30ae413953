#include "U_Nota_Avulsa_Detalhe.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Forms.h"
#include "Math.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Impostos.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal2.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Validacoes.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Avulsa_Detalhe_Container.h"
#include "U_Nota_Avulsa_Detalhe_Documentos_Referenciados.h"
#include "U_Nota_Avulsa_Detalhe_Item.h"
#include "U_Nota_Avulsa_Detalhe_Tributacao.h"
#include "U_Nota_Avulsa_Impostos.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_AmbienteNFe.h"

#include <QHeaderView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QVBoxLayout>

#include <utility>

QPointer<TF_Nota_Avulsa_Detalhe> F_Nota_Avulsa_Detalhe;

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

QVariant Valor(const QString &sql, const QList<std::pair<QString, QVariant>> &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : params)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant();
}

void Executa(const QString &sql, const QList<std::pair<QString, QVariant>> &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : params)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.ExecSQL();
}

TDatabase *Base() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

// Focuses a field whose page may be hidden: its page comes to the front first.
void Foca(QWidget *campo)
{
    for (QWidget *w = campo->parentWidget(); w; w = w->parentWidget())
        if (auto *pagina = qobject_cast<TTabSheet *>(w))
            if (auto *paginas = qobject_cast<TPageControl *>(pagina->parentWidget() ? pagina->parentWidget()->parentWidget() : nullptr))
                paginas->SetActivePage(pagina);
    if (auto *c = dynamic_cast<TControlBase *>(campo); c && c->CanFocus())
        c->SetFocus();
}

}  // namespace

TF_Nota_Avulsa_Detalhe::TF_Nota_Avulsa_Detalhe(QObject *AOwner, TF_Nota_Avulsa *lista)
    : TF_DetailGrid2(AOwner), Lista(lista)
{
    SetName(QStringLiteral("F_Nota_Avulsa_Detalhe"));
    SetCaption(U("Detalhes da Nota Fiscal de Saída Manual"));
    TDataSource *ds = &lista->DS_Nota_Saida;

    b_conferir_nota = new TSpeedButton(ToolBar1, QStringLiteral("b_conferir_nota"));
    b_conferir_nota->SetCaption(QStringLiteral("Fec&har"));
    b_conferir_nota->SetHint(QStringLiteral("Efetua o Fechamento da Nota Fiscal"));
    b_conferir_nota->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::b_conferir_notaClick);
    B_Cancela = new TSpeedButton(ToolBar1, QStringLiteral("B_Cancela"));
    B_Cancela->SetCaption(QStringLiteral("Cance&la"));
    B_Cancela->SetHint(QStringLiteral("Efetua o Cancelamento da Nota Fiscal"));
    B_Cancela->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::B_CancelaClick);
    Fechar1 = PopupMenu1->Add(QStringLiteral("Fechar1"), QStringLiteral("Fecha&r"), TextToShortCut(QStringLiteral("Ctrl+R")));
    Fechar1->OnClick = [this](TObject *) { b_conferir_nota->Click(); };

    auto edit = [&](QWidget *pai, const char *nome, const char *campo, int largura = 0) {
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        if (largura)
            e->setMaximumWidth(largura);
        return e;
    };
    auto texto = [&](QWidget *pai, const char *nome, const char *campo) {
        auto *t = new TDBText(pai, QString::fromLatin1(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(campo));
        return t;
    };
    auto botao = [](QWidget *pai, const char *nome, const char *titulo, const char *dica = nullptr) {
        auto *b = new TSpeedButton(pai, QString::fromLatin1(nome));
        b->SetCaption(QString::fromUtf8(titulo));
        if (dica)
            b->SetHint(QString::fromUtf8(dica));
        return b;
    };
    auto rotulo = [](QWidget *pai, const char *t) { return new QLabel(QString::fromUtf8(t), pai); };

    // Header.
    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    auto *g = new QGridLayout(Panel1);
    DBEdit1 = edit(Panel1, "DBEdit1", "CODIGO_CLIENTE", 90);
    b_cliente = botao(Panel1, "b_cliente", "...");
    DBTextCliente = texto(Panel1, "DBTextCliente", "RAZAO_SOCIAL_CLIENTE");
    DBEdit1->SetLookupButton(b_cliente);
    DBEdit1->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::DBEdit1Exit);
    g->addWidget(rotulo(Panel1, "Cliente"), 0, 0);
    g->addWidget(DBEdit1, 0, 1);
    g->addWidget(b_cliente, 0, 2);
    g->addWidget(DBTextCliente, 0, 3, 1, 3);
    DBEdit13 = edit(Panel1, "DBEdit13", "ID_PROPRIEDADE_RURAL", 90);
    SpeedButton1 = botao(Panel1, "SpeedButton1", "...");
    DBEdit13->SetLookupButton(SpeedButton1);
    DBEdit13->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::DBEdit13Exit);
    SpeedButton1->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::SpeedButton1Click);
    lblPropriedadeRural = rotulo(Panel1, "Propriedade Rural");
    lblDescricaoPropriedade = new QLabel(Panel1);
    g->addWidget(lblPropriedadeRural, 0, 6);
    g->addWidget(DBEdit13, 0, 7);
    g->addWidget(SpeedButton1, 0, 8);
    g->addWidget(lblDescricaoPropriedade, 0, 9);
    b_cliente->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::b_clienteClick);
    DBEdit17 = edit(Panel1, "DBEdit17", "SEQUENCIAL_CATEGORIA_PEDIDO", 90);
    b_categoria = botao(Panel1, "b_categoria", "...");
    DBTextCategoria = texto(Panel1, "DBTextCategoria", "DESCRICAO_CATEGORIA");
    DBEdit17->SetLookupButton(b_categoria);
    DBEdit17->OnEnter = Handler(this, &TF_Nota_Avulsa_Detalhe::DBEdit17Enter);
    DBEdit17->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::DBEdit17Exit);
    g->addWidget(rotulo(Panel1, "Categoria"), 1, 0);
    g->addWidget(DBEdit17, 1, 1);
    g->addWidget(b_categoria, 1, 2);
    g->addWidget(DBTextCategoria, 1, 3, 1, 3);
    DBEditPedido = edit(Panel1, "DBEditPedido", "NUMERO_PEDIDO", 90);
    DBEditPedido->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::DBEditPedidoExit);
    b_pedido = botao(Panel1, "b_pedido", "...");
    DBEditPedido->SetLookupButton(b_pedido, true);
    b_pedido->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::b_pedidoClick);
    g->addWidget(rotulo(Panel1, "Pedido"), 1, 6);
    g->addWidget(DBEditPedido, 1, 7);
    g->addWidget(b_pedido, 1, 8);
    g->addWidget(texto(Panel1, "DBTextEmissaoPedido", "EMISSAO_PEDIDO"), 1, 9);
    DBEdit3 = edit(Panel1, "DBEdit3", "NOTA_SAIDA", 110);
    DBEdit4 = edit(Panel1, "DBEdit4", "ESPECIE", 60);
    DBEdit5 = edit(Panel1, "DBEdit5", "SERIE", 60);
    DBEdit4->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::PropoeNumeroNota);
    DBEdit5->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::PropoeNumeroNota);
    g->addWidget(rotulo(Panel1, "Nota Fiscal"), 2, 0);
    g->addWidget(DBEdit3, 2, 1);
    g->addWidget(rotulo(Panel1, "Espécie"), 2, 2);
    g->addWidget(DBEdit4, 2, 3);
    g->addWidget(rotulo(Panel1, "Série"), 2, 4);
    g->addWidget(DBEdit5, 2, 5);
    DBCheckBox1 = new TDBCheckBox(Panel1, QStringLiteral("DBCheckBox1"));
    DBCheckBox1->SetCaption(QStringLiteral("Nota Impressa Manualmente"));
    DBCheckBox1->SetDataSource(ds);
    DBCheckBox1->SetDataField(QStringLiteral("NOTA_MANUAL"));
    DBCheckBox1->SetValueChecked(QStringLiteral("1"));
    DBCheckBox1->SetValueUnchecked(QStringLiteral("0"));
    g->addWidget(DBCheckBox1, 2, 6, 1, 2);
    DBEditChave = edit(Panel1, "DBEditChave", "CHAVE_ACESSO_NFE");
    g->addWidget(rotulo(Panel1, "Chave de acesso NFe"), 3, 0);
    g->addWidget(DBEditChave, 3, 1, 1, 7);
    pnlAtividadeServico = new TPanel(Panel1, QStringLiteral("pnlAtividadeServico"));
    {
        auto *pa = new QHBoxLayout(pnlAtividadeServico);
        DBCodigoAtividade = edit(pnlAtividadeServico, "DBCodigoAtividade", "CODIGO_ATIVIDADE_SERVICO", 110);
        B_pesqCodigoAtividade = botao(pnlAtividadeServico, "B_pesqCodigoAtividade", "...");
        DBCodigoAtividade->SetLookupButton(B_pesqCodigoAtividade);
        DBCodigoAtividade->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::DBCodigoAtividadeExit);
        B_pesqCodigoAtividade->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::B_pesqCodigoAtividadeClick);
        lblDescricaoAtividade = new QLabel(pnlAtividadeServico);
        pa->addWidget(rotulo(pnlAtividadeServico, "Código Atividade"));
        pa->addWidget(DBCodigoAtividade);
        pa->addWidget(B_pesqCodigoAtividade);
        pa->addWidget(lblDescricaoAtividade, 1);
    }
    pnlAtividadeServico->SetVisible(false);
    g->addWidget(pnlAtividadeServico, 4, 0, 1, 10);
    ClientLayout()->addWidget(Panel1);

    // Tabs.
    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    auto aba = [&](const char *nome, const char *titulo) {
        auto *t = new TTabSheet(PageControl1, QString::fromLatin1(nome));
        t->SetCaption(QString::fromUtf8(titulo));
        return t;
    };
    tsCorpo = aba("tsCorpo", "Corpo da Nota");
    tsTransportador = aba("tsTransportador", "Transportador/Volumes");
    tsItens = aba("tsItens", "Itens");
    tsTitulos = aba("tsTitulos", "Títulos");
    tsTributacao = aba("tsTributacao", "Tributação");
    tsDivergencias = aba("tsDivergencias", "Divergências");
    tsDocumentos = aba("tsDocumentos", "Documentos Referenciados");
    tsContainer = aba("tsContainer", "Container");
    PageControl1->OnChange = Handler(this, &TF_Nota_Avulsa_Detalhe::PageControl1Change);
    ClientLayout()->addWidget(PageControl1, 1);

    {
        auto *c = new QGridLayout(tsCorpo);
        DBEdit22 = edit(tsCorpo, "DBEdit22", "CODIGO_INDICE", 90);
        DBEdit16 = edit(tsCorpo, "DBEdit16", "CODIGO_CONDICAO_PAGAMENTO", 90);
        DBEdit16->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::DBEdit16Exit);
        DBEdit20 = edit(tsCorpo, "DBEdit20", "ID_ESPECIE_COBRANCA", 90);
        DBEditFrete = edit(tsCorpo, "DBEditFrete", "FRETE", 110);
        DBEdit24 = edit(tsCorpo, "DBEdit24", "DESPESAS_ACESSORIAS", 110);
        DBEdit24->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::DBEdit24Exit);
        DBEditFrete->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::DBEdit24Exit);
        c->addWidget(rotulo(tsCorpo, "Moeda"), 0, 0);
        c->addWidget(DBEdit22, 0, 1);
        c->addWidget(texto(tsCorpo, "DBTextMoeda", "DESCRICAO_INDICE"), 0, 2);
        c->addWidget(rotulo(tsCorpo, "Condição Pagamento"), 1, 0);
        c->addWidget(DBEdit16, 1, 1);
        c->addWidget(texto(tsCorpo, "DBTextCondicao", "DESCRICAO_CONDICAO_PAGAMENTO"), 1, 2);
        c->addWidget(rotulo(tsCorpo, "Espécie Cobrança"), 2, 0);
        c->addWidget(DBEdit20, 2, 1);
        c->addWidget(rotulo(tsCorpo, "Frete"), 3, 0);
        c->addWidget(DBEditFrete, 3, 1);
        c->addWidget(rotulo(tsCorpo, "Despesas Acessórias"), 4, 0);
        c->addWidget(DBEdit24, 4, 1);
        DBMemoObs = new TDBMemo(tsCorpo, QStringLiteral("DBMemoObs"));
        DBMemoObs->SetDataSource(ds);
        DBMemoObs->SetDataField(QStringLiteral("OBSERVACOES_ADICIONAIS"));
        DBMemoObs->setMaximumHeight(70);
        c->addWidget(rotulo(tsCorpo, "Observações"), 5, 0);
        c->addWidget(DBMemoObs, 5, 1, 1, 3);
        pnlCupom = new TPanel(tsCorpo, QStringLiteral("pnlCupom"));
        auto *pc = new QHBoxLayout(pnlCupom);
        DBEdit26 = edit(pnlCupom, "DBEdit26", "CODIGO_PDV", 70);
        DBEdit25 = edit(pnlCupom, "DBEdit25", "NUMERO_CUPOM_FISCAL", 90);
        DBEditDataCupom = edit(pnlCupom, "DBEditDataCupom", "DATA_EMISSAO_CUPOM_FISCAL", 100);
        b_ecf = botao(pnlCupom, "b_ecf", "...");
        btnPesquisaCupom = botao(pnlCupom, "btnPesquisaCupom", "...");
        DBEdit26->SetLookupButton(b_ecf);
        DBEdit25->SetLookupButton(btnPesquisaCupom);
        b_ecf->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::b_ecfClick);
        btnPesquisaCupom->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::btnPesquisaCupomClick);
        DBEdit25->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::DBEdit25Exit);
        DBEdit25->OnKeyPress = [this](TObject *s, QChar &k) { DBEdit25KeyPress(s, k); };
        pc->addWidget(rotulo(pnlCupom, "Equipamento ECF"));
        pc->addWidget(DBEdit26);
        pc->addWidget(b_ecf);
        pc->addWidget(rotulo(pnlCupom, "Cupom"));
        pc->addWidget(DBEdit25);
        pc->addWidget(btnPesquisaCupom);
        pc->addWidget(rotulo(pnlCupom, "Emissão"));
        pc->addWidget(DBEditDataCupom);
        c->addWidget(pnlCupom, 6, 0, 1, 4);
        pnlNotaReferenciada = new TPanel(tsCorpo, QStringLiteral("pnlNotaReferenciada"));
        auto *pr = new QHBoxLayout(pnlNotaReferenciada);
        DBEdtEspecieRef = edit(pnlNotaReferenciada, "DBEdtEspecieRef", "ESPECIE_REFERENCIADA", 60);
        DBEdtSerieRef = edit(pnlNotaReferenciada, "DBEdtSerieRef", "SERIE_REFERENCIADA", 60);
        DBEdtNotaRef = edit(pnlNotaReferenciada, "DBEdtNotaRef", "NUMERO_NOTA_REFERENCIADA", 100);
        pr->addWidget(rotulo(pnlNotaReferenciada, "Nota Referenciada"));
        pr->addWidget(DBEdtEspecieRef);
        pr->addWidget(DBEdtSerieRef);
        pr->addWidget(DBEdtNotaRef);
        B_Nota_Referencia = botao(pnlNotaReferenciada, "B_Nota_Referencia", "...");
        DBEdtNotaRef->SetLookupButton(B_Nota_Referencia);
        B_Nota_Referencia->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::B_Nota_ReferenciaClick);
        pr->addWidget(B_Nota_Referencia);
        c->addWidget(pnlNotaReferenciada, 7, 0, 1, 4);
        c->setRowStretch(8, 1);
        c->setColumnStretch(3, 1);
    }
    {
        auto *t = new QGridLayout(tsTransportador);
        DBEdit11 = edit(tsTransportador, "DBEdit11", "SEQUENCIAL_TRANSPORTADORA", 90);
        DBEdit11->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::DBEdit11Exit);
        edtPesagem = edit(tsTransportador, "edtPesagem", "ID_PESAGEM", 90);
        edtPesagem->OnEnter = Handler(this, &TF_Nota_Avulsa_Detalhe::edtPesagemEnter);
        edtPesagem->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::edtPesagemExit);
        DBEditPlaca = edit(tsTransportador, "DBEditPlaca", "PLACA_VEICULO", 90);
        DBEditUFPlaca = edit(tsTransportador, "DBEditUFPlaca", "UF_PLACA", 40);
        DBEditPesoLiquido = edit(tsTransportador, "DBEditPesoLiquido", "PESO_LIQUIDO", 110);
        DBEditPesoBruto = edit(tsTransportador, "DBEditPesoBruto", "PESO_BRUTO", 110);
        t->addWidget(rotulo(tsTransportador, "Transportador"), 0, 0);
        t->addWidget(DBEdit11, 0, 1);
        t->addWidget(rotulo(tsTransportador, "Pesagem"), 1, 0);
        t->addWidget(edtPesagem, 1, 1);
        t->addWidget(rotulo(tsTransportador, "Placa"), 2, 0);
        t->addWidget(DBEditPlaca, 2, 1);
        t->addWidget(DBEditUFPlaca, 2, 2);
        t->addWidget(rotulo(tsTransportador, "Peso Líquido"), 3, 0);
        t->addWidget(DBEditPesoLiquido, 3, 1);
        t->addWidget(rotulo(tsTransportador, "Peso Bruto"), 4, 0);
        t->addWidget(DBEditPesoBruto, 4, 1);
        pnlEmbarque = new TPanel(tsTransportador, QStringLiteral("pnlEmbarque"));
        auto *pe = new QHBoxLayout(pnlEmbarque);
        DBEditporto = edit(pnlEmbarque, "DBEditporto", "SEQUENCIAL_PORTO", 90);
        btnportoEmbarque = botao(pnlEmbarque, "btnportoEmbarque", "...");
        DBEditporto->SetLookupButton(btnportoEmbarque);
        DBEditporto->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::DBEditportoExit);
        btnportoEmbarque->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::btnportoEmbarqueClick);
        lblDescricaoPorto = new QLabel(pnlEmbarque);
        pe->addWidget(rotulo(pnlEmbarque, "Porto Embarque"));
        pe->addWidget(DBEditporto);
        pe->addWidget(btnportoEmbarque);
        pe->addWidget(lblDescricaoPorto, 1);
        t->addWidget(pnlEmbarque, 5, 0, 1, 3);
        t->setRowStretch(6, 1);
        t->setColumnStretch(3, 1);
    }
    auto grade = [&](TTabSheet *aba, const char *nome, TDataSource *fonte, std::initializer_list<std::pair<const char *, const char *>> colunas,
                     std::initializer_list<TSpeedButton *> botoes) {
        auto *v = new QVBoxLayout(aba);
        auto *grid = new TDBGrid(aba, QString::fromLatin1(nome));
        grid->SetDataSource(fonte);
        grid->SetReadOnly(true);
        for (const auto &[campo, titulo] : colunas)
            grid->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
        v->addWidget(grid, 1);
        auto *h = new QHBoxLayout;
        for (TSpeedButton *b : botoes)
            h->addWidget(b);
        h->addStretch(1);
        v->addLayout(h);
        return grid;
    };
    b_add_item = botao(tsItens, "b_add_item", "&Adiciona");
    b_modifica_item = botao(tsItens, "b_modifica_item", "&Modifica");
    b_exclui_item = botao(tsItens, "b_exclui_item", "&Exclui");
    for (TSpeedButton *b : {b_add_item, b_modifica_item, b_exclui_item})
        b->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::b_add_itemClick);
    DBGrid1 = grade(tsItens, "DBGrid1", &DS_Item_Servico,
                    {{"CONTADOR", "Item"}, {"DESCRICAO", "Descrição"}, {"QUANTIDADE", "Quantidade"}, {"PESO", "Peso"},
                     {"VALOR_UNITARIO", "Valor Unitário"}, {"DESPESAS_ACESSORIAS", "Despesas Acessórias"},
                     {"DESCONTO_VALOR", "Descontos"}, {"VALOR_TOTAL", "Valor Total"}, {"CODIGO_NATUREZA_OPERACAO", "CFOP"},
                     {"IPI", "IPI"}, {"ICMS", "ICMS"}},
                    {b_add_item, b_modifica_item, b_exclui_item});
    DBGrid1->OnDblClick = [this](TObject *) {
        if (b_modifica_item->Enabled())
            b_add_itemClick(b_modifica_item);
    };
    b_add_titulo = botao(tsTitulos, "b_add_titulo", "A&diciona", "Adiciona Título");
    b_add_titulo->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::b_add_tituloClick);
    b_modifica_titulo = botao(tsTitulos, "b_modifica_titulo", "M&odifica", "Modifica Título");
    b_modifica_titulo->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::b_modifica_tituloClick);
    b_exclui_titulo = botao(tsTitulos, "b_exclui_titulo", "E&xclui   ", "Exclui Título");
    b_exclui_titulo->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::b_exclui_tituloClick);
    DBGrid2 = grade(tsTitulos, "DBGrid2", &DS_Titulo_Receber,
                    {{"CODIGO_ESPECIE", "Esp."}, {"NUMERO_TITULO", "Título"}, {"CODIGO_CLIENTE", "Cliente"},
                     {"CODIGO_EMPENHO", "Empenho"}, {"DATA_EMISSAO", "Emissão"}, {"DATA_VENCIMENTO", "Vencimento"},
                     {"DATA_VENCIMENTO_ORIGINAL", "Venc. Original"}, {"VALOR", "Valor"},
                     {"DATA_LIQUIDACAO", "Data Liquidação"}, {"DATA_BAIXA", "Data Baixa"},
                     {"VALOR_RECEBIDO", "Valor Baixa"}, {"CODIGO_TIPO_BAIXA", "Tipo Baixa"}},
                    {b_add_titulo, b_modifica_titulo, b_exclui_titulo});
    DBGrid2->OnDblClick = [this](TObject *) {
        if (b_modifica_titulo->Enabled())
            b_modifica_titulo->Click();
    };
    b_ReprocessaTributacao = botao(tsTributacao, "b_ReprocessaTributacao", "Re&processar", "Exclui Tributação e Gera Novamente");
    b_ReprocessaTributacao->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::b_ReprocessaTributacaoClick);
    B_Adiciona_Trib = botao(tsTributacao, "B_Adiciona_Trib", "Adi&ciona");
    B_Adiciona_Trib->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::B_Adiciona_TribClick);
    B_Modifica_Trib = botao(tsTributacao, "B_Modifica_Trib", "Modi&fica");
    B_Modifica_Trib->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::B_Modifica_TribClick);
    B_Exclui_Trib = botao(tsTributacao, "B_Exclui_Trib", "Exclu&i");
    B_Exclui_Trib->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::B_Exclui_TribClick);
    DBGrid3 = grade(tsTributacao, "DBGrid3", &DS_Tributacao,
                    {{"CODIGO_NOME_NATUREZA_OPERACAO", "Natureza Operação"}, {"DESCRICAO_TIPO_IMPOSTO", "Tipo Imposto"},
                     {"DESCRICAO_TIPO_TRIBUTACAO", "Tipo Tributação"}, {"BASE_CALCULO", "Base Cálculo"},
                     {"ALIQUOTA", "Alíquota"}, {"IMPOSTO_DEBITADO", "Imposto Debitado"}},
                    {B_Adiciona_Trib, B_Modifica_Trib, B_Exclui_Trib, b_ReprocessaTributacao});
    DBGrid3->OnDblClick = [this](TObject *s) {
        if (B_Modifica_Trib->Enabled())
            B_Modifica_TribClick(s);
    };
    DBGrid4 = grade(tsDivergencias, "DBGrid4", &DS_Divergencias, {{"DESCRICAO", "Descrição"}}, {});
    DBGrid4->horizontalHeader()->setStretchLastSection(true);  // each divergence's whole text
    bAdicionaDocumentosReferenciados = botao(tsDocumentos, "bAdicionaDocumentosReferenciados", "A&diciona");
    bAdicionaDocumentosReferenciados->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::bAdicionaDocumentosReferenciadosClick);
    bExcluiDocumentosReferenciados = botao(tsDocumentos, "bExcluiDocumentosReferenciados", "E&xclui");
    bExcluiDocumentosReferenciados->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::bExcluiDocumentosReferenciadosClick);
    DBGridDocumentos = grade(tsDocumentos, "DBGridDocumentos", &DS_NotaSaidaDocumentos,
                             {{"CODIGO", "Modelo"}, {"TIPO_DOCUMENTO", "Tipo"}, {"ESPECIE", "Espécie"}, {"SERIE", "Série"},
                              {"NUMERO_DOCUMENTO", "Documento"}, {"CATEGORIA", "Categoria"}, {"DATA_EMISSAO", "Emissão"},
                              {"VALOR_TOTAL", "Valor "}, {"CHAVE_ACESSO", "Chave de Acesso"}},
                             {bAdicionaDocumentosReferenciados, bExcluiDocumentosReferenciados});
    Q_NotaSaidaDocumentos.SQL.SetText(QStringLiteral(
        "SELECT CASE WHEN NF.TIPO_DOCUMENTO = 0 THEN 'Entrada' ELSE 'Saída' END AS TIPO_DOCUMENTO, M.CODIGO, NF.ESPECIE, "
        "NF.SERIE, NF.NUMERO_DOCUMENTO, NF.CATEGORIA, NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.CHAVE_ACESSO, "
        "D.ID_NOTA_SAIDA_DOCUMENTOS FROM erp_mat.nota_saida_documentos D "
        "JOIN erp_nfe.nota_fiscal NF ON NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL_REFERENCIADA "
        "LEFT JOIN erp_fis.modelo_documento_efd M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD "
        "WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA "
        "UNION ALL SELECT 'Terceiro', CASE WHEN length(D.CHAVE_ACESSO) = 44 THEN substr(D.CHAVE_ACESSO, 21, 2) END, 'NFe', "
        "CASE WHEN length(D.CHAVE_ACESSO) = 44 THEN substr(D.CHAVE_ACESSO, 23, 3) END, "
        "CASE WHEN length(D.CHAVE_ACESSO) = 44 THEN substr(D.CHAVE_ACESSO, 26, 9)::bigint END, NULL, NULL, NULL, "
        "D.CHAVE_ACESSO, D.ID_NOTA_SAIDA_DOCUMENTOS FROM erp_mat.nota_saida_documentos D "
        "WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND D.ID_NOTA_FISCAL_REFERENCIADA IS NULL "
        "AND D.CHAVE_ACESSO IS NOT NULL ORDER BY 10"));
    Q_NotaSaidaDocumentos.AfterOpen = [this](TDataSet *) {
        if (TField *f = Q_NotaSaidaDocumentos.FindField(QStringLiteral("VALOR_TOTAL")))
            f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    DS_NotaSaidaDocumentos.SetDataSet(&Q_NotaSaidaDocumentos);
    DBEdtNotaRef->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::DBEdtNotaRefExit);
    DBEdit26->OnExit = Handler(this, &TF_Nota_Avulsa_Detalhe::DBEdit26Exit);
    b_AddContainer = botao(tsContainer, "b_AddContainer", "&Inclui", "Inclui Item");
    b_ModificaContainer = botao(tsContainer, "b_ModificaContainer", "&Altera", "Altera Item");
    b_ExcluiContainer = botao(tsContainer, "b_ExcluiContainer", "&Exclui", "Exclui Item");
    DBGridContainer = grade(tsContainer, "DBGridContainer", &DS_Container,
                            {{"NUMERO_OS", "Número OS"}, {"NUMERO_CONTAINER", "Número Container"},
                             {"TIPO_CONTAINER", "Tipo Container"}},
                            {b_AddContainer, b_ModificaContainer, b_ExcluiContainer});

    // Queries.
    Q_Parametros.SQL.SetText(QStringLiteral(
        "SELECT imprime_frete_nota, utiliza_selo_fiscal, percentual_base, serie, especie, controla_numeracao_nota, "
        "serie_nfe_sai_produtor_rural, especie_nfe_sai_produtor_rural, coalesce(versao_xml_nfe, '3.10') AS versao_xml_nfe "
        "FROM erp_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));
    Q_Divergencias.SQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ SELECT * FROM erp_mat.nota_saida_divergencia WHERE sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA "
        "ORDER BY id_divergencia"));
    DS_Divergencias.SetDataSet(&Q_Divergencias);
    Q_Item_Servico.SQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ SELECT I.*, row_number() OVER (ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO) AS CONTADOR, "
        "U.DESCRICAO AS UNIDADE_MEDIDA, ST.DESCRICAO AS DESCRICAO_SITUACAO_TRIBUTARIA, "
        "(SELECT upper(N.DESCRICAO) FROM erp_mat.natureza_operacao N WHERE N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO "
        "  ORDER BY N.TIPO_NATUREZA LIMIT 1) AS DESCRICAO_NATUREZA_OPERACAO, "
        "B.CODIGO_BEM, B.DESCRICAO AS DESC_BEM, TB.DESCRICAO AS DESC_TIPO_BAIXA, OC.DESCRICAO AS DESC_OBJETO_CUSTO, "
        "LB.DESCRICAO AS DESC_LOCAL, "
        "SI.DESCRICAO AS DESCRICAO_SITUACAO_IPI, SP.DESCRICAO AS DESCRICAO_SITUACAO_PIS, SC.DESCRICAO AS DESCRICAO_SITUACAO_COFINS, "
        "coalesce(P.ID_CLASSIFICACAO_FISCAL, M.ID_CLASSIFICACAO_FISCAL) AS ID_CLASSIFICACAO_FISCAL, "
        "A.DESCRICAO AS DESCRICAO_ALMOXARIFADO "
        "FROM erp_mat.item_nota_servico I "
        "LEFT JOIN erp_mat.unidade_medida U ON U.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA "
        "LEFT JOIN erp_fis.situacao_tributaria ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA "
        "LEFT JOIN erp_fis.bem B ON B.ID_BEM = I.ID_BEM "
        "LEFT JOIN erp_fis.tipo_baixa_bem TB ON TB.ID_TIPO_BAIXA_BEM = I.ID_TIPO_BAIXA_BEM "
        "LEFT JOIN erp_ger.objeto_custo OC ON OC.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO_BEM "
        "LEFT JOIN erp_fis.local LB ON LB.ID_LOCAL = I.ID_LOCAL_BEM "
        "LEFT JOIN erp_fis.situacao_tributaria_ipi SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI "
        "LEFT JOIN erp_fis.situacao_tributaria_pis_cofins SP ON SP.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS "
        "LEFT JOIN erp_fis.situacao_tributaria_pis_cofins SC ON SC.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_COFINS "
        "LEFT JOIN erp_ven.produto P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO::text "
        "LEFT JOIN erp_mat.material M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND I.TIPO = 'S' "
        "LEFT JOIN erp_mat.almoxarifado A ON A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO "
        "WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA "
        "ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO"));
    Q_Item_Servico.SetCachedUpdates(true);
    {
        static const char *const colunas[] = {
            "sequencial_nota_saida", "tipo", "codigo_produto", "sequencial_produto", "codigo_material", "descricao",
            "codigo_unidade_medida", "quantidade", "peso", "valor_unitario", "valor_unitario_pauta", "valor_total",
            "despesas_acessorias", "desconto_percentual", "desconto_valor", "codigo_natureza_operacao", "codigo_ncm", "inss",
            "irrf", "iss", "ipi", "ipi_valor", "icms", "reducao_base_icms", "icms_diferido", "codigo_situacao_tributaria",
            "base_calculo_icms", "aliquota_icms_nfe", "valor_icms_nfe", "base_calculo_icms_st", "valor_icms_st",
            "situacao_tributaria_ipi", "base_calculo_ipi", "valor_ipi_nfe", "situacao_tributaria_pis", "base_calculo_pis",
            "aliquota_percentual_pis", "valor_pis_nfe", "situacao_tributaria_cofins", "base_calculo_cofins",
            "aliquota_percentual_cofins", "valor_cofins_nfe", "base_calculo_iss", "valor_iss", "modalidade_icms",
            "modalidade_icms_st", "aliquota_icms_st", "reducao_base_icms_st", "formato_icms_st_retido",
            "base_calculo_icms_st_retido", "aliquota_icms_st_retido", "aliquota_red_icms_st_retido", "valor_icms_st_retido",
            "aliquota_ipi_nfe", "id_natureza_receita_pis_cofins", "id_observacao_pis_cofins", "base_calculo_icms_uf_destino",
            "aliquota_icms_inter", "aliq_icms_interna_uf_destino", "percentual_combate_pobreza", "percentual_icms_inter_part",
            "valor_combate_pobreza", "valor_icms_inter_uf_destino", "valor_icms_inter_uf_rem", "aliq_int_reducao_dest_difal",
            "forma_calculo_difal", "aliquota_desoneracao", "valor_desoneracao", "motivo_desoneracao_icms",
            "cod_ajuste_icms_desonerado", "possui_resolucao_icms_sefaz", "aliquota_credito_presumido",
            "aliquota_credito_presumido_mt", "cod_ajuste_credito_presumido", "id_historico_cred_presumido",
            "cod_ajuste_presumido_apuracao", "aliquota_retencao", "iva_inciso", "operacao_st_dief", "numero_drawnback",
            "codigo_produto_anp", "descricao_produto_anp", "uf_consumo", "id_bem", "id_tipo_baixa_bem", "observacao_baixa_bem",
            "codigo_objeto_custo_bem", "id_local_bem", "responsavel_bem", "observacao_local_bem", "codigo_almoxarifado"};
        QStringList nomes{QStringLiteral("sequencial_item_nota_servico")}, valores{QStringLiteral(":SEQUENCIAL_ITEM_NOTA_SERVICO")},
            sets;
        for (const char *c : colunas) {
            const QString col = QString::fromLatin1(c);
            nomes << col;
            valores << QLatin1Char(':') + col.toUpper();
            sets << QStringLiteral("%1 = :%2").arg(col, col.toUpper());
        }
        Upd_Item_Servico.InsertSQL.SetText(QStringLiteral("/*PRG# 4488*/ INSERT INTO erp_mat.item_nota_servico (%1) VALUES (%2)")
                                               .arg(nomes.join(", "), valores.join(", ")));
        Upd_Item_Servico.ModifySQL.SetText(QStringLiteral("/*PRG# 4488*/ UPDATE erp_mat.item_nota_servico SET %1 "
                                                          "WHERE sequencial_item_nota_servico = :OLD_SEQUENCIAL_ITEM_NOTA_SERVICO")
                                               .arg(sets.join(", ")));
    }
    Upd_Item_Servico.DeleteSQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ DELETE FROM erp_mat.item_nota_servico WHERE sequencial_item_nota_servico = :OLD_SEQUENCIAL_ITEM_NOTA_SERVICO"));
    Q_Item_Servico.AfterInsert = [this](TDataSet *d) { Q_Item_ServicoAfterInsert(d); };
    Q_Item_Servico.BeforePost = [this](TDataSet *d) { Q_Item_ServicoBeforePost(d); };
    Q_Item_Servico.AfterPost = [this](TDataSet *d) { Q_Item_ServicoAfterPost(d); };
    Q_Item_Servico.BeforeDelete = [this](TDataSet *d) { Q_Item_ServicoBeforeDelete(d); };
    Q_Item_Servico.AfterDelete = [this](TDataSet *d) { Q_Item_ServicoAfterDelete(d); };
    Q_Item_Servico.SetUpdateObject(&Upd_Item_Servico);
    Q_Item_Servico.AfterOpen = [this](TDataSet *) {
        // Quantities and weights with their three decimals, amounts with their cents (a unit
        // price with the decimals it has beyond them), in the session's language.
        for (int i = 0; i < Q_Item_Servico.FieldCount(); ++i) {
            TField *f = Q_Item_Servico.Fields[i];
            const QString n = f->FieldName().toUpper();
            if (n == QLatin1String("QUANTIDADE") || n == QLatin1String("PESO"))
                f->SetDisplayFormat(QStringLiteral("###,##0.000"));
            else if (n.startsWith(QLatin1String("VALOR_UNITARIO")))
                f->SetDisplayFormat(QStringLiteral("###,##0.00##"));
            else if (n.startsWith(QLatin1String("VALOR_")) || n.startsWith(QLatin1String("BASE_CALCULO_"))
                     || n == QLatin1String("DESPESAS_ACESSORIAS") || n == QLatin1String("DESCONTO_VALOR")
                     || n == QLatin1String("IPI_VALOR"))
                f->SetDisplayFormat(QStringLiteral("###,##0.00"));
        }
        const bool vazia = Q_Item_Servico.IsEmpty();
        DBEdit17->SetEnabled(vazia && m_aberta);
        b_categoria->SetEnabled(vazia && m_aberta);
        b_modifica_item->SetEnabled(!vazia && m_aberta);
        b_exclui_item->SetEnabled(!vazia && m_aberta);
    };
    DS_Item_Servico.SetDataSet(&Q_Item_Servico);
    Q_Titulo_Receber.SQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ SELECT T.*, ET.CODIGO_ESPECIE, ET.DESCRICAO AS DESCRICAO_ESPECIE_TITULO, "
        "T.DATA_BAIXA AS DATA_LIQUIDACAO, coalesce(T.VALOR, 0) - coalesce(T.VALOR_RECEBIDO, 0) AS VALOR_LIQUIDO, "
        "I.DESCRICAO AS DESCRICAO_INDICE, EC.DESCRICAO AS DESCRICAO_ESPECIE_COBRANCA "
        "FROM erp_fin.titulo_receber T "
        "JOIN erp_fin.relacionamento_titulo_receber R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "LEFT JOIN erp_fin.especie_titulo ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
        "LEFT JOIN erp_fin.indice I ON I.CODIGO_INDICE = T.CODIGO_INDICE "
        "LEFT JOIN erp_fin.especie_cobranca EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
        "WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"));
    Q_Titulo_Receber.AfterOpen = [this](TDataSet *) {
        for (const char *c : {"VALOR", "VALOR_RECEBIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA"})
            if (TField *f = Q_Titulo_Receber.FindField(QString::fromLatin1(c)))
                f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
        const bool vazia = Q_Titulo_Receber.IsEmpty();
        if (vazia) {
            if (Campo("SITUACAO")->AsString() != QLatin1String("I")) {
                DBEdit1->SetEnabled(true);
                b_cliente->SetEnabled(true);
            }
        } else {
            DBEdit1->SetEnabled(false);
            b_cliente->SetEnabled(false);
        }
        b_modifica_titulo->SetEnabled(!vazia);
        b_exclui_titulo->SetEnabled(!vazia);
    };
    DS_Titulo_Receber.SetDataSet(&Q_Titulo_Receber);
    Q_Tributacao.SQL.SetText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TRIBUTACAO_SAIDA, T.SEQUENCIAL_NOTA_SAIDA, T.CODIGO_NATUREZA_OPERACAO, "
        "T.TIPO_IMPOSTO AS CODIGO_TIPO_IMPOSTO, T.TIPO_TRIBUTACAO AS CODIGO_TIPO_TRIBUTACAO, T.BASE_CALCULO, T.ALIQUOTA, "
        "T.IMPOSTO_DEBITADO, T.ALIQUOTA_ICMS_CORRESP, T.OBSERVACAO AS OBSERVACOES, T.ORIGEM, "
        "CASE T.TIPO_TRIBUTACAO WHEN 1 THEN 'Tributado' WHEN 2 THEN 'Isentas' WHEN 3 THEN 'Outras' "
        "WHEN 5 THEN 'Substituição' END AS DESCRICAO_TIPO_TRIBUTACAO, TI.DESCRICAO AS DESCRICAO_TIPO_IMPOSTO, "
        "N.DESCRICAO AS NOME_NATUREZA_OPERACAO, T.CODIGO_NATUREZA_OPERACAO || ' - ' || N.DESCRICAO AS CODIGO_NOME_NATUREZA_OPERACAO "
        "FROM erp_fis.tributacao_saida T JOIN erp_fis.tipo_imposto TI ON TI.TIPO_IMPOSTO = T.TIPO_IMPOSTO "
        "JOIN LATERAL (SELECT N.DESCRICAO FROM erp_mat.natureza_operacao N "
        "WHERE N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO ORDER BY N.TIPO_NATUREZA LIMIT 1) N ON true "
        "WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA ORDER BY T.CODIGO_NATUREZA_OPERACAO, T.TIPO_IMPOSTO"));
    Q_Tributacao.SetCachedUpdates(true);
    UPD_Tributacao.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_natureza_operacao, "
        "tipo_imposto, tipo_tributacao, base_calculo, aliquota, imposto_debitado, aliquota_icms_corresp, observacao) VALUES "
        "(:SEQUENCIAL_TRIBUTACAO_SAIDA, :SEQUENCIAL_NOTA_SAIDA, :CODIGO_NATUREZA_OPERACAO, :CODIGO_TIPO_IMPOSTO, "
        ":CODIGO_TIPO_TRIBUTACAO, :BASE_CALCULO, :ALIQUOTA, :IMPOSTO_DEBITADO, :ALIQUOTA_ICMS_CORRESP, :OBSERVACOES)"));
    UPD_Tributacao.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_fis.tributacao_saida SET sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA, "
        "codigo_natureza_operacao = :CODIGO_NATUREZA_OPERACAO, tipo_imposto = :CODIGO_TIPO_IMPOSTO, "
        "tipo_tributacao = :CODIGO_TIPO_TRIBUTACAO, base_calculo = :BASE_CALCULO, aliquota = :ALIQUOTA, "
        "imposto_debitado = :IMPOSTO_DEBITADO, aliquota_icms_corresp = :ALIQUOTA_ICMS_CORRESP, observacao = :OBSERVACOES "
        "WHERE sequencial_tributacao_saida = :OLD_SEQUENCIAL_TRIBUTACAO_SAIDA"));
    UPD_Tributacao.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fis.tributacao_saida WHERE sequencial_tributacao_saida = :OLD_SEQUENCIAL_TRIBUTACAO_SAIDA"));
    Q_Tributacao.SetUpdateObject(&UPD_Tributacao);
    Q_Tributacao.AfterInsert = [this](TDataSet *d) { Q_TributacaoAfterInsert(d); };
    Q_Tributacao.BeforePost = [this](TDataSet *d) { Q_TributacaoBeforePost(d); };
    Q_Tributacao.AfterScroll = [this](TDataSet *d) { Q_TributacaoAfterScroll(d); };
    Q_Tributacao.AfterOpen = [this](TDataSet *) {
        Q_TributacaoAfterScroll(&Q_Tributacao);
        if (TField *f = Q_Tributacao.FindField(QStringLiteral("BASE_CALCULO")))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
        if (TField *f = Q_Tributacao.FindField(QStringLiteral("IMPOSTO_DEBITADO")))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
        if (TField *f = Q_Tributacao.FindField(QStringLiteral("ALIQUOTA")))
            f->SetDisplayFormat(QStringLiteral(",0.0000"));
    };
    DS_Tributacao.SetDataSet(&Q_Tributacao);
    Q_Container.SQL.SetText(QStringLiteral(
        "SELECT * FROM erp_mat.nota_saida_ordem_servico WHERE sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA "
        "ORDER BY id_nota_saida_ordem_servico"));
    Q_Container.SetCachedUpdates(true);
    Upd_Container.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.nota_saida_ordem_servico (id_nota_saida_ordem_servico, sequencial_nota_saida, numero_os, "
        "numero_container, tipo_container) VALUES (:ID_NOTA_SAIDA_ORDEM_SERVICO, :SEQUENCIAL_NOTA_SAIDA, :NUMERO_OS, "
        ":NUMERO_CONTAINER, :TIPO_CONTAINER)"));
    Upd_Container.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.nota_saida_ordem_servico SET sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA, numero_os = :NUMERO_OS, "
        "numero_container = :NUMERO_CONTAINER, tipo_container = :TIPO_CONTAINER "
        "WHERE id_nota_saida_ordem_servico = :OLD_ID_NOTA_SAIDA_ORDEM_SERVICO"));
    Q_Container.AfterInsert = [this](TDataSet *d) { Q_ContainerAfterInsert(d); };
    Q_Container.BeforePost = [this](TDataSet *d) { Q_ContainerBeforePost(d); };
    b_AddContainer->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::b_AddContainerClick);
    b_ModificaContainer->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::b_ModificaContainerClick);
    b_ExcluiContainer->OnClick = Handler(this, &TF_Nota_Avulsa_Detalhe::b_ExcluiContainerClick);
    DBGridContainer->OnDblClick = [this](TObject *s) {
        if (b_ModificaContainer->Enabled())
            b_ModificaContainerClick(s);
    };
    Upd_Container.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.nota_saida_ordem_servico WHERE id_nota_saida_ordem_servico = :OLD_ID_NOTA_SAIDA_ORDEM_SERVICO"));
    Q_Container.SetUpdateObject(&Upd_Container);
    Q_Container.AfterOpen = [this](TDataSet *) {
        const bool comLinhas = !Q_Container.IsEmpty();
        b_ModificaContainer->SetEnabled(comLinhas && m_aberta);
        b_ExcluiContainer->SetEnabled(comLinhas && m_aberta);
    };
    DS_Container.SetDataSet(&Q_Container);
    // Lookups of the header and body fields.
    b_categoria->OnClick = [this](TObject *) {
        if (!EmEdicao())
            return;
        if (!F_PesquisaGlobal)
            F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
        Foca(DBEdit17);
        F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
            "/*PRG# 4488*/ SELECT c.descricao AS \"Descrição\", c.sequencial_categoria_pedido AS \"Número\" "
            "FROM erp_ven.categoria_pedido c WHERE c.permite_nota_avulsa = 1 AND c.ativa = 1 AND "
            "(coalesce(c.permissao_empresa, 0) = 0 OR EXISTS (SELECT 1 FROM erp_ven.categoria_pedido_empresa e "
            "WHERE e.sequencial_categoria_pedido = c.sequencial_categoria_pedido AND e.codigo_empresa = :EMPRESA)) "
            "ORDER BY c.descricao"));
        F_PesquisaGlobal->Query->ParamByName("EMPRESA")->SetAsVariant(Campo("CODIGO_EMPRESA")->AsVariant());
        F_PesquisaGlobal->ResultField = 2;
        F_PesquisaGlobal->WordSearch = false;
        const QVariant v = F_PesquisaGlobal->Open();
        if (v.isNull())
            return;
        Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsVariant(v);
        DBEdit17Exit(DBEdit17);
    };
    b_condicao = Pesquisa(tsCorpo, "b_condicao", DBEdit16,
                          QStringLiteral("SELECT descricao AS \"Descrição\", codigo_condicao_pagamento AS \"Código\" "
                                         "FROM erp_ven.condicao_pagamento ORDER BY descricao"),
                          2, false, [this](TObject *s) { DBEdit16Exit(s); });
    b_especie = Pesquisa(tsCorpo, "b_especie", DBEdit20,
                         QStringLiteral("SELECT descricao AS \"Descrição\", id_especie_cobranca AS \"Código\", "
                                        "CASE tipo WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré' "
                                        "WHEN 'AV' THEN 'À Vista' END AS \"Tipo\" FROM erp_fin.especie_cobranca "
                                        "WHERE upper(descricao) LIKE :WordSearch ORDER BY descricao"),
                         2, true, [](TObject *) {});
    b_moeda = Pesquisa(tsCorpo, "b_moeda", DBEdit22,
                       QStringLiteral("SELECT descricao AS \"Descrição\", codigo_indice AS \"Código\" FROM erp_fin.indice "
                                      "ORDER BY descricao"),
                       2, false, [](TObject *) {});
    b_transportadora = Pesquisa(tsTransportador, "b_transportadora", DBEdit11,
                                QStringLiteral("SELECT e.nome AS \"Razão Social\", t.sequencial_transportadora AS \"Código\" "
                                               "FROM erp_ven.transportadora t JOIN erp_ven.entidade e ON e.id_entidade = t.id_entidade "
                                               "WHERE upper(e.nome) LIKE :WordSearch ORDER BY e.nome"),
                                2, true, [this](TObject *s) { DBEdit11Exit(s); });
    btnPesagem = Pesquisa(tsTransportador, "btnPesagem", edtPesagem,
                          QStringLiteral("SELECT placa AS \"Placa\", uf_placa AS \"UF\", id_pesagem AS \"Pesagem\", "
                                         "data_criacao AS \"Data\", observacao AS \"Observação\" FROM erp_pec.pesagem "
                                         "WHERE codigo_empresa = :EMPRESA AND peso_bruto > 0 AND coalesce(cancelado, 0) <> 1 "
                                         "ORDER BY data_criacao DESC, id_pesagem"),
                          3, false, [this](TObject *s) { edtPesagemExit(s); }, true);
    resize(1000, 640);
}

TSpeedButton *TF_Nota_Avulsa_Detalhe::Pesquisa(QWidget *pai, const char *nome, TDBEdit *campo, const QString &sql, int coluna,
                                                bool palavra, std::function<void(TObject *)> saida, bool comEmpresa)
{
    auto *b = new TSpeedButton(pai, QString::fromLatin1(nome));
    b->SetCaption(QStringLiteral("..."));
    // The button stands just right of its field: in the next cell when that is free, else with
    // the field in the field's own cell.
    if (auto *g = qobject_cast<QGridLayout *>(pai->layout()); g && g->indexOf(campo) >= 0) {
        const int i = g->indexOf(campo);
        int linha = 0, col = 0, rs = 0, cs = 0;
        g->getItemPosition(i, &linha, &col, &rs, &cs);
        if (!g->itemAtPosition(linha, col + cs)) {
            g->addWidget(b, linha, col + cs);
        } else {
            delete g->takeAt(i);
            auto *par = new QHBoxLayout;
            par->setContentsMargins(0, 0, 0, 0);
            par->setSpacing(2);
            par->addWidget(campo);
            par->addWidget(b);
            par->addStretch();
            g->addLayout(par, linha, col, rs, cs);
        }
    }
    campo->SetLookupButton(b);
    b->OnClick = [this, campo, sql, coluna, palavra, saida, comEmpresa](TObject *) {
        if (!EmEdicao())
            return;
        if (!F_PesquisaGlobal)
            F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
        Foca(campo);
        F_PesquisaGlobal->Query->SQL.SetText(sql);
        if (comEmpresa)
            F_PesquisaGlobal->Query->ParamByName("EMPRESA")->SetAsVariant(Campo("CODIGO_EMPRESA")->AsVariant());
        F_PesquisaGlobal->ResultField = coluna;
        F_PesquisaGlobal->WordSearch = palavra;
        const QVariant v = F_PesquisaGlobal->Open();
        if (v.isNull())
            return;
        Campo(campo->DataField().toLatin1().constData())->SetAsVariant(v);
        saida(campo);
    };
    return b;
}

TF_Nota_Avulsa_Detalhe::~TF_Nota_Avulsa_Detalhe()
{
    for (TDBGrid *g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGridContainer, DBGridDocumentos})
        g->SetDataSource(nullptr);
}

void TF_Nota_Avulsa_Detalhe::FormCreate(TObject *Sender)
{
    TF_DetailGrid2::FormCreate(Sender);
    F_Nota_Avulsa_Detalhe_Item = Item = CreateForm<TF_Nota_Avulsa_Detalhe_Item>(this, this);
    F_Nota_Avulsa_Detalhe_Tributacao = Tributacao = CreateForm<TF_Nota_Avulsa_Detalhe_Tributacao>(this, this);
    F_Nota_Avulsa_Detalhe_Container = Container = CreateForm<TF_Nota_Avulsa_Detalhe_Container>(this, this);
}

qint64 TF_Nota_Avulsa_Detalhe::Nota() const
{
    return Lista->Q_Nota_Saida.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt();
}

TField *TF_Nota_Avulsa_Detalhe::Campo(const char *nome) const
{
    return Lista->Q_Nota_Saida.FieldByName(QString::fromLatin1(nome));
}

bool TF_Nota_Avulsa_Detalhe::EmEdicao() const
{
    const TDataSetState s = Lista->Q_Nota_Saida.State();
    return s == dsEdit || s == dsInsert;
}

void TF_Nota_Avulsa_Detalhe::GravaEMantemEdicao()
{
    MainTable = &Lista->Q_Nota_Saida;
    const bool nova = Lista->Q_Nota_Saida.State() == dsInsert;
    Grava();
    if (nova)
        m_novaNaoGravada = Nota();
    Lista->Q_Nota_Saida.Edit();
    serie_inicial = Campo("SERIE")->AsString();
    especie_inicial = Campo("ESPECIE")->AsString();
    nota_inicial = Campo("NOTA_SAIDA")->AsFloat();
}

// After a rolled-back step the list's row may hold values the database no longer has: read the
// rows again and come back to the invoice, in edit.
void TF_Nota_Avulsa_Detalhe::ReleNota(qint64 nota)
{
    TQuery &q = Lista->Q_Nota_Saida;
    if (q.State() == dsEdit || q.State() == dsInsert)
        q.Cancel();
    q.CancelUpdates();
    q.Close();
    q.Open();
    if (q.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota))
        q.Edit();
}

void TF_Nota_Avulsa_Detalhe::FocaNoCorpo(QWidget *campo)
{
    PageControl1->SetActivePage(tsCorpo);
    if (auto *c = dynamic_cast<TControlBase *>(campo); c && c->CanFocus())
        c->SetFocus();
}

void TF_Nota_Avulsa_Detalhe::FormShow(TObject *Sender)
{
    FirstTabField = DBEdit4;
    TF_DetailGrid2::FormShow(Sender);
    MainTable = &Lista->Q_Nota_Saida;
    {
        // The invoice's own company's (the list may show another company than the session's).
        const AmbienteNFe a = LeAmbienteNFe(Campo("CODIGO_EMPRESA")->IsNull() ? EmpresaAtual().toLongLong()
                                                                              : Campo("CODIGO_EMPRESA")->AsLargeInt());
        utiliza_nfe = a.utilizaNFe;
        tipo_ambiente = a.ambiente;
    }
    serie_inicial = Campo("SERIE")->AsString();
    especie_inicial = Campo("ESPECIE")->AsString();
    nota_inicial = Campo("NOTA_SAIDA")->AsFloat();
    const bool foraSistema = NFeTrasmitidaForaSistema();
    {
        TQuery c;
        c.SQL.SetText(QStringLiteral("SELECT sub_operacao, obrigatorio_titulo_receber, nota_transferencia_icms "
                                     "FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"));
        c.ParamByName("C")->SetAsVariant(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant());
        c.Open();
        pnlEmbarque->SetVisible(!c.IsEmpty() && c.Fields[0]->AsString() == QLatin1String("EXP"));
        vObrigatorioTituloReceber = c.IsEmpty() ? 0 : c.Fields[1]->AsInteger();
        NFE_transferencia_icms = c.IsEmpty() ? 0 : c.Fields[2]->AsFloat();
    }
    b_conferir_nota->SetEnabled(true);
    Fechar1->SetEnabled(true);
    PageControl1->SetActivePage(tsCorpo);
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA")->SetAsVariant(Campo("CODIGO_EMPRESA")->AsVariant());
    Q_Parametros.Open();
    B_Cancela->SetEnabled(Campo("SITUACAO_NOTA")->AsString() != QLatin1String("C"));
    B_Cancela->SetVisible(foraSistema && Campo("SITUACAO")->AsString() == QLatin1String("I"));
    const bool numeracaoControlada =
        Q_Parametros.FieldByName("CONTROLA_NUMERACAO_NOTA")->AsInteger() == 1 || (utiliza_nfe == 1 && tipo_ambiente == 1);
    for (TDBEdit *e : {DBEdit3, DBEdit4, DBEdit5})
        e->SetEnabled(!numeracaoControlada);
    if (numeracaoControlada) {
        DBEditChave->SetEnabled(false);
        DBEditChave->SetColor(clBtnFace);
    }
    const QString calculo = RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    DBCheckBox1->SetVisible(calculo == QLatin1String("METODO_A"));
    {
        const QVariant exibir = Valor(QStringLiteral("/*PRG# 4488*/ SELECT exibir_pedido_nota_avulsa FROM erp_ven.parametros "
                                                     "WHERE codigo_empresa = :E"), {{"E", EmpresaAtual()}});
        if (exibir.isValid() && !exibir.isNull() && (exibir.toInt() == 0 || exibir.toInt() == 1))
            DBEditPedido->SetVisible(exibir.toInt() == 1);
    }
    if (calculo == QLatin1String("METODO_E") && Lista->Q_Nota_Saida.State() == dsInsert)
        Campo("OBSERVACOES_ADICIONAIS")->SetAsString(
            QStringLiteral("ICMS DIFERIDO NOS TERMOS DO ARTIGO 364 DO RICMS / 00 - DECRETO 45.490/00."));
    m_aberta = true;
    HabilitaClientePorTitulos();
    AplicaCategoriaNota();
    AbreItens();
    AbreTributacao();
    const QString situacao = Campo("SITUACAO")->AsString();
    AtivaDesativaTela(!(situacao == "G" || situacao == "I" || situacao == "C" || situacao == "R"));
    valida_cfop = Campo("VALIDA_CFOP")->AsInteger();
    AbreDocumentos();
    tsContainer->SetTabVisible(CategoriaInformaOSTerceiro(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant()));
    AbreContainers();
    if (SoTransporte) {
        // Goods transferred between orders: everything locked but the number, the observations,
        // the transport fields and the carrier's lookup; the invoice can still be saved.
        HabilitaEdicao(Panel1, false);
        HabilitaEdicao(PageControl1, false);
        for (TDBEdit *e : {DBEdit3, DBEdit11, DBEditPlaca, DBEditUFPlaca, DBEditPesoLiquido, DBEditPesoBruto}) {
            e->SetEnabled(true);
            e->SetReadOnly(false);
        }
        DBMemoObs->SetEnabled(true);
        DBMemoObs->SetReadOnly(false);
        b_transportadora->SetEnabled(true);
        B_Grava->SetEnabled(true);
        B_Sair->SetEnabled(true);
    }
}

void TF_Nota_Avulsa_Detalhe::AplicaCategoriaNota()
{
    TQuery c;
    c.SQL.SetText(QStringLiteral("SELECT nota_complemento, nota_servico_eletronica, cupom_fiscal_referenciado, operacao, "
                                 "informar_ref_nfe, obrigatorio_titulo_receber, nfe_produtor_rural "
                                 "FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"));
    c.ParamByName("C")->SetAsVariant(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant());
    c.Open();
    auto F = [&](const char *n) { return c.IsEmpty() ? 0 : c.FieldByName(QString::fromLatin1(n))->AsInteger(); };
    NOTA_SERVICO_ELETRONICA = F("NOTA_SERVICO_ELETRONICA");
    if (NOTA_SERVICO_ELETRONICA == 1)
        pnlAtividadeServico->SetVisible(true);
    vObrigatorioTituloReceber = F("OBRIGATORIO_TITULO_RECEBER");
    vCategoria = F("NFE_PRODUTOR_RURAL");
    NFE_PRODUTOR_RURAL = vCategoria;
    tsDocumentos->SetTabVisible(false);
    if (EmEdicao() && !c.IsEmpty())
        Campo("OPERACAO")->SetAsVariant(c.FieldByName("OPERACAO")->AsVariant());
    auto limpaCupom = [this] {
        if (EmEdicao())
            for (const char *n : {"SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CODIGO_PDV", "NOME_PDV"})
                Campo(n)->Clear();
    };
    if (F("NOTA_COMPLEMENTO") == 1) {
        pnlNotaReferenciada->SetVisible(true);
        pnlCupom->SetVisible(false);
        limpaCupom();
    } else if (F("CUPOM_FISCAL_REFERENCIADO") == 1) {
        pnlNotaReferenciada->SetVisible(false);
        pnlCupom->SetVisible(true);
    } else {
        pnlNotaReferenciada->SetVisible(false);
        pnlCupom->SetVisible(false);
        limpaCupom();
        tsDocumentos->SetTabVisible(F("INFORMAR_REF_NFE") == 1);
    }
}

bool TF_Nota_Avulsa_Detalhe::CategoriaInformaOSTerceiro(const QVariant &categoria)
{
    return Valor(QStringLiteral("SELECT informar_os_terceiro FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"),
                 {{"C", categoria}}).toInt() == 1;
}

void TF_Nota_Avulsa_Detalhe::AtivaDesativaTela(bool Status)
{
    m_aberta = Status;
    b_conferir_nota->SetCaption(Status ? QStringLiteral("Fec&har") : QStringLiteral("&Reabrir"));
    b_conferir_nota->SetHint(Status ? QStringLiteral("Efetua o Fechamento da Nota Fiscal") : QStringLiteral("Reabri a Nota Fiscal"));
    Fechar1->SetCaption(Status ? QStringLiteral("Fecha&r") : QStringLiteral("&Reabrir"));
    HabilitaEdicao(Panel1, Status);
    HabilitaEdicao(PageControl1, Status);
    // The buttons that depend on the rows they act on follow their rows again.
    for (TQuery *q : {&Q_Item_Servico, &Q_Titulo_Receber, &Q_Tributacao})
        if (Status && q->Active() && q->AfterOpen)
            q->AfterOpen(q);
    DBGridContainer->SetEnabled(Status);
    b_ModificaContainer->SetEnabled(Status && !Q_Container.IsEmpty());
    b_ExcluiContainer->SetEnabled(Status && !Q_Container.IsEmpty());
}

void TF_Nota_Avulsa_Detalhe::B_GravaClick(TObject *Sender)
{
    MainTable = &Lista->Q_Nota_Saida;
    // A closed invoice kept editable (goods transferred between orders) is not changed under an
    // NF-e the authority holds, or may hold.
    if (EmEdicao() && Lista->Q_Nota_Saida.State() == dsEdit && b_conferir_nota->Caption() != QLatin1String("Fec&har")) {
        if (const QString motivo = NFeImpedeAlteracao(); !motivo.isEmpty()) {
            MessageDlg(motivo, mtWarning, {mbOK});
            return;
        }
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Nota_Avulsa_Detalhe::B_NovoClick(TObject *Sender)
{
    TF_DetailGrid2::B_NovoClick(Sender);
    DBEdit1->SetEnabled(true);
}

// The clerk's save (Grava, Novo, "Sim" on leaving): the invoice is the clerk's from now on.
void TF_Nota_Avulsa_Detalhe::ChamaGrava()
{
    TF_DetailGrid2::ChamaGrava();
    m_novaNaoGravada = 0;
}

void TF_Nota_Avulsa_Detalhe::FormClose(TObject *Sender, TCloseAction &Action)
{
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == caNone)
        return;
    TQuery &q = Lista->Q_Nota_Saida;
    const qint64 naoGravada = std::exchange(m_novaNaoGravada, 0);
    if (naoGravada && Lista->DescartaNotaNaoGravada(naoGravada)) {
        if (q.State() == dsEdit || q.State() == dsInsert)
            q.Cancel();
        q.Close();
        q.Open();
        return;
    }
    if (q.Active() && !q.IsEmpty() && vObrigatorioTituloReceber != 2 && !Campo("CODIGO_CONDICAO_PAGAMENTO")->IsNull() &&
        !Campo("ID_ESPECIE_COBRANCA")->IsNull() &&
        Valor(QStringLiteral("SELECT 1 FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_nota_saida = :N LIMIT 1"),
              {{"N", Nota()}}).isNull() &&
        !Valor(QStringLiteral("SELECT 1 FROM erp_mat.nota_saida WHERE sequencial_nota_saida = :N"), {{"N", Nota()}}).isNull()) {
        if (MessageDlg(U("Não existe título gerado para esta nota! Deseja gerar um título neste momento?"), mtConfirmation,
                       mbYesNo) == mrYes)
            GeraTitulos();
    }
    const qint64 nota = q.Active() && !q.IsEmpty() ? Nota() : 0;
    q.Close();
    q.Open();
    if (nota)
        q.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota);
}

void TF_Nota_Avulsa_Detalhe::PageControl1Change(TObject *)
{
    if (DBEdit1->text().trimmed().isEmpty()) {
        MessageDlg(U("Cliente não informado, não é permitido mudar de aba antes de informar o cliente!"), mtInformation, {mbOK});
        PageControl1->SetActivePage(tsCorpo);
        return;
    }
    if (EmEdicao())
        GravaEMantemEdicao();
    QWidget *aba = PageControl1->currentWidget();
    if (aba == tsTributacao) {
        b_ReprocessaTributacao->SetVisible(PaisBrasil());
    } else if (aba == tsTitulos) {
        AbreTitulos();
        if (vObrigatorioTituloReceber != 2 && Q_Titulo_Receber.IsEmpty()) {
            GeraTitulos();
            AbreTitulos();
        }
    } else if (aba == tsDivergencias) {
        Q_Divergencias.Close();
        Q_Divergencias.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(Nota());
        Q_Divergencias.Open();
    }
}

// ---- closing, reopening, cancelling --------------------------------------------------------

int TF_Nota_Avulsa_Detalhe::Verifica_Divergencias()
{
    Executa(QStringLiteral("SELECT erp_mat.pkg_nota_saida__validar_nota_avulsa(:N)"), {{"N", Nota()}});
    const int n = Valor(QStringLiteral("/*PRG# 4488*/ SELECT count(*) FROM erp_mat.nota_saida_divergencia "
                                       "WHERE sequencial_nota_saida = :N"), {{"N", Nota()}}).toInt();
    if (!EmEdicao())
        Lista->Q_Nota_Saida.Edit();
    return n;
}

bool TF_Nota_Avulsa_Detalhe::NFeTrasmitidaForaSistema()
{
    return Valor(QStringLiteral("/*PRG# 4488*/ SELECT nfe_transmitida_fora_sistema FROM erp_ven.categoria_pedido "
                                "WHERE sequencial_categoria_pedido = :C"),
                 {{"C", Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant()}}).toInt() == 1;
}

void TF_Nota_Avulsa_Detalhe::AutorizaNFeForaSistema()
{
    if (!NFeTrasmitidaForaSistema())
        return;
    Executa(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET situacao = 'A' WHERE sequencial_nota = :N AND serie = :S "
                           "AND codigo_empresa = :E AND numero_documento = :D AND tipo_documento = 1"),
            {{"N", Nota()}, {"S", Campo("SERIE")->AsVariant()}, {"E", Campo("CODIGO_EMPRESA")->AsVariant()},
             {"D", Campo("NOTA_SAIDA")->AsVariant()}});
}

// A closed invoice of a company that issues NF-e has its electronic document, in typing, for the
// console to send (built afresh while it is not yet authorised).
void TF_Nota_Avulsa_Detalhe::GeraDocumentoEletronico()
{
    if (Valor(QStringLiteral("SELECT coalesce(max(utiliza_nfe), 0) FROM erp_ven.parametros WHERE codigo_empresa = :E"),
              {{"E", Campo("CODIGO_EMPRESA")->AsVariant()}}).toInt() != 1)
        return;
    Executa(QStringLiteral("SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(:N, 'A', 1)"), {{"N", Nota()}});
}

// Why the invoice may not be reopened or changed, empty when it may: its NF-e is authorised (the
// authority holds it as it is) or was sent and awaits its answer.
QString TF_Nota_Avulsa_Detalhe::NFeImpedeAlteracao()
{
    return Valor(QStringLiteral("SELECT erp_nfe.nfe_impede_alteracao(n.id_nota_fiscal) FROM erp_mat.nota_saida n "
                                "WHERE n.sequencial_nota_saida = :N"),
                 {{"N", Nota()}}).toString();
}

// Closing and reopening: the typed values are saved first (as any tab change does); then the
// validation, the new situation, the outside authorisation and the freight apportionment are one
// transaction, so a failure at any step leaves the invoice as it was before the click.
void TF_Nota_Avulsa_Detalhe::b_conferir_notaClick(TObject *)
{
    MainTable = &Lista->Q_Nota_Saida;
    if (b_conferir_nota->Caption() == QLatin1String("Fec&har")) {
        if (EmEdicao())
            GravaEMantemEdicao();
        const qint64 nota = Nota();
        bool fechou = false;
        {
            TTransactionScope transacao(Base());
            try {
                if (Verifica_Divergencias() == 0) {
                    const QString s = NFeTrasmitidaForaSistema() ? QStringLiteral("I") : QStringLiteral("G");
                    Campo("SITUACAO")->SetAsString(s);
                    Campo("SITUACAO_NOTA")->SetAsString(s);
                    Grava();
                    GeraDocumentoEletronico();
                    AutorizaNFeForaSistema();
                    fechou = true;
                } else {
                    Campo("SITUACAO_NOTA")->SetAsString(QStringLiteral("D"));
                    Grava();
                    Lista->Q_Nota_Saida.Edit();
                }
                if (Campo("FRETE")->AsFloat() > 0)
                    Executa(QStringLiteral("SELECT erp_mat.pkg_item_nota_servico__rateio_valor_frete(:N)"), {{"N", nota}});
                transacao.Commit();
            } catch (...) {
                transacao.Rollback();
                ReleNota(nota);
                throw;
            }
        }
        if (fechou) {
            if (!m_cancelando)
                MessageDlg(QStringLiteral("Nota fechada."), mtInformation, {mbOK});
            Close();
            return;
        }
        Q_Divergencias.Close();
        Q_Divergencias.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(nota);
        Q_Divergencias.Open();
        PageControl1->SetActivePage(tsDivergencias);
        return;
    }
    // An invoice under an NF-e the authority holds, or may hold, stays as it was sent.
    if (const QString motivo = NFeImpedeAlteracao(); !motivo.isEmpty()) {
        MessageDlg(motivo, mtWarning, {mbOK});
        return;
    }
    const qint64 nota = Nota();
    {
        TTransactionScope transacao(Base());
        try {
            if (!EmEdicao())
                Lista->Q_Nota_Saida.Edit();
            Campo("SITUACAO")->Clear();
            Campo("SITUACAO_NOTA")->SetAsString(QStringLiteral("P"));
            Grava();
            transacao.Commit();
        } catch (...) {
            transacao.Rollback();
            ReleNota(nota);
            throw;
        }
    }
    Lista->Q_Nota_Saida.Edit();
    AtivaDesativaTela(true);
}

void TF_Nota_Avulsa_Detalhe::B_CancelaClick(TObject *)
{
    if (MessageDlg(QStringLiteral("Deseja Cancelar a Nota Fiscal?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    const qint64 nota = Nota();
    const QVariant id = Valor(QStringLiteral("SELECT coalesce(id_nota_fiscal, 0) FROM erp_mat.nota_saida "
                                             "WHERE sequencial_nota_saida = :N"), {{"N", nota}});
    if (!id.isValid() || id.isNull())
        return;
    if (b_conferir_nota->Caption() == QLatin1String("Fec&har")) {
        // An open invoice is closed first; the closing and the cancellation stand or fall together.
        TTransactionScope transacao(Base());
        m_cancelando = true;
        struct Cancelando {
            bool &f;
            ~Cancelando() { f = false; }
        } cancelando{m_cancelando};
        try {
            b_conferir_notaClick(b_conferir_nota);
            cancelarNfeSistema(id.toLongLong(), DataHoraServidor());
            transacao.Commit();
        } catch (...) {
            transacao.Rollback();
            if (Lista->Q_Nota_Saida.Active())
                ReleNota(nota);
            throw;
        }
    } else {
        cancelarNfeSistema(id.toLongLong(), DataHoraServidor());
    }
    Close();
}

void TF_Nota_Avulsa_Detalhe::cancelarNfeSistema(qint64 idNotaFiscal, TDateTime data_cancelamento)
{
    TTransactionScope transacao(Base());
    try {
        Executa(QStringLiteral("SELECT erp.pkg_erp__set_usuario(:U)"), {{"U", UsuarioAtual()}});
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT erp_nfe.pkg_nota_fiscal__cancelar_nfe(:ID, 0, :J, :D, NULL, NULL, NULL)"));
        q.ParamByName("ID")->SetAsLargeInt(idNotaFiscal);
        q.ParamByName("J")->SetAsString(U("Erro na Digitação da Nota Fiscal"));
        q.ParamByName("D")->SetAsDateTime(data_cancelamento);
        q.ExecSQL();
        // The document was transmitted by another system: nobody else records its cancellation.
        Executa(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET situacao = 'C' WHERE id_nota_fiscal = :ID"), {{"ID", idNotaFiscal}});
        transacao.Commit();
    } catch (const Exception &e) {
        transacao.Rollback();
        throw Exception(e.Message());
    } catch (...) {
        transacao.Rollback();
        throw;
    }
}

// ---- header exits ---------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::DBEdit1Exit(TObject *)
{
    if (!EmEdicao())
        return;
    if (Campo("CODIGO_CLIENTE")->IsNull()) {
        DBEdit13->SetEnabled(false);
        SpeedButton1->SetEnabled(false);
        Abort();
    }
    TQuery c;
    c.SQL.SetText(QStringLiteral("SELECT razao_social, uf, id_entidade FROM erp_fin.cliente WHERE codigo_cliente = :C"));
    c.ParamByName("C")->SetAsVariant(Campo("CODIGO_CLIENTE")->AsVariant());
    c.Open();
    Campo("RAZAO_SOCIAL_CLIENTE")->SetAsVariant(c.IsEmpty() ? QVariant() : c.Fields[0]->AsVariant());
    Campo("ESTADO_CLIENTE")->SetAsVariant(c.IsEmpty() ? QVariant() : c.Fields[1]->AsVariant());
    if (c.IsEmpty() || EntidadeAtiva(c.Fields[2]->AsLargeInt()) == 0) {
        MessageDlg(U("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), mtError, {mbOK});
        Abort();
    }
    HabilitaPropriedadeRural(c.Fields[2]->AsLargeInt());
}

void TF_Nota_Avulsa_Detalhe::HabilitaPropriedadeRural(qint64 entidade)
{
    auto relacionamento = [entidade](int codigo) {
        return !Valor(QStringLiteral("SELECT 1 FROM erp_ven.relacionamento_entidade r JOIN erp_ven.tipo_entidade t "
                                     "ON t.id_tipo_entidade = r.id_tipo_entidade WHERE r.id_entidade = :E AND t.codigo = :C"),
                      {{"E", entidade}, {"C", codigo}}).isNull();
    };
    bool habilita = false;
    if (RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_A")) {
        habilita = relacionamento(9);
    } else {
        const QString ramo = RamoAtividadeEmpresa(Campo("CODIGO_EMPRESA")->AsLargeInt());
        if (ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP")) {
            habilita = relacionamento(5);
        } else if (ramo == QLatin1String("AGRI")) {
            habilita = true;
        } else {
            for (QWidget *w : std::initializer_list<QWidget *>{lblPropriedadeRural, DBEdit13, SpeedButton1, lblDescricaoPropriedade})
                w->setVisible(false);
            return;
        }
    }
    for (QWidget *w : std::initializer_list<QWidget *>{lblPropriedadeRural, DBEdit13, SpeedButton1, lblDescricaoPropriedade})
        w->setVisible(true);
    DBEdit13->SetEnabled(habilita);
    SpeedButton1->SetEnabled(habilita);
}

void TF_Nota_Avulsa_Detalhe::b_clienteClick(TObject *)
{
    if (!EmEdicao() || !b_cliente->Enabled())
        return;
    Foca(DBEdit1);
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant v = F_PesquisaGlobal2->Open(
        QStringLiteral("/*PRG# 4488*/ SELECT e.nome AS \"Razão Social\", c.codigo_cliente AS \"Código\", c.cgc AS \"CNPJ\" "
                       "FROM erp_fin.cliente c JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade ORDER BY e.nome"),
        2, 1, 1, pgWordSearch);
    if (v.isNull())
        return;
    Campo("CODIGO_CLIENTE")->SetAsVariant(v);
    DBEdit1Exit(DBEdit1);
}

// A lookup of a field that may be used on an invoice not being edited: the invoice is put in
// edit when it may still change; a read-only invoice takes nothing.
static bool PodeGravarEscolha(TQuery &nota, bool aberta)
{
    const TDataSetState s = nota.State();
    if (s == dsEdit || s == dsInsert)
        return true;
    if (!aberta)
        return false;
    nota.Edit();
    return true;
}

void TF_Nota_Avulsa_Detalhe::SpeedButton1Click(TObject *)
{
    if (!SpeedButton1->Enabled())
        return;
    Foca(DBEdit13);
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ SELECT p.id_propriedade_rural AS \"Código\", p.inscricao AS \"Inscrição\", p.nome AS \"Nome\", "
        "p.endereco AS \"Endereço\" FROM erp_ven.v_propriedade_rural p "
        "WHERE p.id_entidade = (SELECT id_entidade FROM erp_fin.cliente WHERE codigo_cliente = :CLIENTE) "
        "AND upper(p.nome) LIKE :WordSearch ORDER BY p.nome"));
    F_PesquisaGlobal->Query->ParamByName("CLIENTE")->SetAsVariant(Campo("CODIGO_CLIENTE")->AsVariant());
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull() || !PodeGravarEscolha(Lista->Q_Nota_Saida, m_aberta))
        return;
    Campo("ID_PROPRIEDADE_RURAL")->SetAsVariant(v);
    DBEdit13Exit(DBEdit13);
}

void TF_Nota_Avulsa_Detalhe::DBEdit13Exit(TObject *)
{
    if (Campo("CODIGO_CLIENTE")->IsNull())
        return;
    lblDescricaoPropriedade->setText(
        Valor(QStringLiteral("SELECT p.nome FROM erp_ven.v_propriedade_rural p WHERE p.id_propriedade_rural = :P "
                             "AND p.id_entidade = (SELECT id_entidade FROM erp_fin.cliente WHERE codigo_cliente = :C)"),
              {{"P", Campo("ID_PROPRIEDADE_RURAL")->AsVariant()}, {"C", Campo("CODIGO_CLIENTE")->AsVariant()}})
            .toString());
}

void TF_Nota_Avulsa_Detalhe::b_pedidoClick(TObject *)
{
    Foca(DBEditPedido);
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ SELECT p.data_emissao AS \"Data Emissão\", p.numero_pedido AS \"Número\", "
        "p.sequencial_romaneio AS \"Romaneio\" FROM erp_ven.pedido p WHERE p.codigo_empresa = :EMPRESA "
        "AND p.sequencial_romaneio IS NOT NULL AND p.situacao NOT IN ('F', 'C', 'R') "
        "ORDER BY p.data_emissao DESC, p.numero_pedido DESC"));
    F_PesquisaGlobal->Query->ParamByName("EMPRESA")->SetAsVariant(Campo("CODIGO_EMPRESA")->AsVariant());
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull() || !PodeGravarEscolha(Lista->Q_Nota_Saida, m_aberta))
        return;
    Campo("NUMERO_PEDIDO")->SetAsVariant(v);
    DBEditPedidoExit(DBEditPedido);
}

void TF_Nota_Avulsa_Detalhe::B_pesqCodigoAtividadeClick(TObject *)
{
    if (!B_pesqCodigoAtividade->Enabled())
        return;
    Foca(DBCodigoAtividade);
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant v = F_PesquisaGlobal2->Open(
        QStringLiteral("/*PRG# 4488*/ SELECT codigo_atividade AS \"Código\", descricao AS \"Descrição\" "
                       "FROM erp_mat.codigo_atividade ORDER BY codigo_atividade"),
        1, 2, 1, pgWordSearch);
    if (v.isNull() || !PodeGravarEscolha(Lista->Q_Nota_Saida, m_aberta))
        return;
    Campo("CODIGO_ATIVIDADE_SERVICO")->SetAsVariant(v);
    DBCodigoAtividadeExit(DBCodigoAtividade);
}

void TF_Nota_Avulsa_Detalhe::DBCodigoAtividadeExit(TObject *)
{
    const QString codigo = DBCodigoAtividade->Text().trimmed();
    if (codigo.isEmpty()) {
        lblDescricaoAtividade->clear();
        return;
    }
    const QVariant descricao = Valor(QStringLiteral("SELECT descricao FROM erp_mat.codigo_atividade WHERE codigo_atividade = :C"),
                                     {{"C", codigo}});
    if (descricao.isNull()) {
        MessageDlg(U("Código Atividade não cadastrado!"), mtWarning, {mbOK});
        Abort();
    }
    lblDescricaoAtividade->setText(descricao.toString());
}

void TF_Nota_Avulsa_Detalhe::btnportoEmbarqueClick(TObject *)
{
    if (!btnportoEmbarque->Enabled())
        return;
    Foca(DBEditporto);
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ SELECT sequencial_porto AS \"Código\", descricao AS \"Descrição\" FROM erp_ven.porto "
        "WHERE upper(descricao) LIKE :WordSearch ORDER BY descricao"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull() || !PodeGravarEscolha(Lista->Q_Nota_Saida, m_aberta))
        return;
    Campo("SEQUENCIAL_PORTO")->SetAsVariant(v);
    DBEditportoExit(DBEditporto);
}

void TF_Nota_Avulsa_Detalhe::DBEditportoExit(TObject *)
{
    if (DBEditporto->Text().trimmed().isEmpty()) {
        lblDescricaoPorto->clear();
        return;
    }
    lblDescricaoPorto->setText(Valor(QStringLiteral("SELECT descricao FROM erp_ven.porto WHERE sequencial_porto = :P"),
                                     {{"P", Campo("SEQUENCIAL_PORTO")->AsVariant()}})
                                   .toString());
}

// The invoices that may be referenced: this company's, with an electronic document, neither
// cancelled nor denied, of the client's CNPJ (as client, branch or supplier) and of the
// referenced series when one is typed.
void TF_Nota_Avulsa_Detalhe::B_Nota_ReferenciaClick(TObject *)
{
    if (!EmEdicao() || !B_Nota_Referencia->Enabled())
        return;
    Foca(DBEdtNotaRef);
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QSize tamanho = F_PesquisaGlobal2->size();
    struct Restaura {
        QPointer<TF_PesquisaGlobal2> p;
        QSize t;
        ~Restaura()
        {
            if (p)
                p->resize(t);
        }
    } restaura{F_PesquisaGlobal2, tamanho};
    LimpaClausulaIn(0);
    InsereClausulaIn(0, QVariant(Valor(QStringLiteral("SELECT cgc FROM erp_fin.cliente WHERE codigo_cliente = :C"),
                                       {{"C", Campo("CODIGO_CLIENTE")->AsVariant()}}).toString()));
    QString sql = QStringLiteral(
        "/*PRG#4331*/ SELECT n.especie AS \"Espécie\", n.serie AS \"Série\", n.nota_saida AS \"Nota Saída\", "
        "n.data_saida AS \"Data Saída\", n.data_emissao AS \"Data Emissão\", n.valor_total AS \"Valor Total\", "
        "n.codigo_empresa AS \"Codigo Empresa\", n.id_nota_fiscal AS \"Id Nota\" FROM erp_mat.nota_saida n "
        "WHERE n.codigo_empresa = erp.pkg_erp__get_empresa() AND coalesce(n.situacao, ' ') NOT IN ('C', 'R') "
        "AND n.id_nota_fiscal IS NOT NULL "
        "AND (n.codigo_cliente IN (SELECT c.codigo_cliente FROM erp_fin.cliente c, erp.clausula_in k WHERE k.chave = 0 "
        "     AND (c.cgc = k.caracter OR c.cgc_matriz = k.caracter)) "
        "  OR n.codigo_fornecedor IN (SELECT f.codigo_fornecedor FROM erp_mat.fornecedor f, erp.clausula_in k "
        "     WHERE k.chave = 0 AND f.cgc = k.caracter))");
    TValoresParametros params;
    if (!Campo("SERIE_REFERENCIADA")->AsString().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND n.serie = :SERIE");
        params.append({QStringLiteral("SERIE"), Campo("SERIE_REFERENCIADA")->AsString()});
    }
    sql += QStringLiteral(" ORDER BY n.serie");
    F_PesquisaGlobal2->resize(693, 513);
    const QVariant id = F_PesquisaGlobal2->Open(sql, 8, 3, 1, pgWordSearch, params);
    if (id.isNull())
        return;
    if (!CopiaNotaReferenciada(id)) {
        MessageDlg(QStringLiteral("Erro ao buscar dados da nota"), mtError, {mbOK});
        Foca(DBEdtNotaRef);
    }
}

bool TF_Nota_Avulsa_Detalhe::CopiaNotaReferenciada(const QVariant &idNotaFiscal)
{
    TQuery n;
    n.SQL.SetText(QStringLiteral("SELECT especie, serie, nota_saida, id_nota_fiscal, data_emissao FROM erp_mat.nota_saida "
                                 "WHERE id_nota_fiscal = :ID ORDER BY sequencial_nota_saida LIMIT 1"));
    n.ParamByName("ID")->SetAsVariant(idNotaFiscal);
    n.Open();
    if (n.IsEmpty())
        return false;
    Campo("ESPECIE_REFERENCIADA")->SetAsVariant(n.Fields[0]->AsVariant());
    Campo("SERIE_REFERENCIADA")->SetAsVariant(n.Fields[1]->AsVariant());
    Campo("NUMERO_NOTA_REFERENCIADA")->SetAsVariant(n.Fields[2]->AsVariant());
    Campo("ID_NOTA_FISCAL_REFERENCIA")->SetAsVariant(n.Fields[3]->AsVariant());
    Campo("DATA_EMISSAO_REFERENCIADA")->SetAsVariant(n.Fields[4]->AsVariant());
    return true;
}

void TF_Nota_Avulsa_Detalhe::b_ecfClick(TObject *)
{
    if (!b_ecf->Enabled())
        return;
    Foca(DBEdit26);
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant v = F_PesquisaGlobal2->Open(
        QStringLiteral("/*PRG# 4488*/ SELECT codigo_pdv AS \"Código\", nome_pdv AS \"Nome\", modelo AS \"Modelo\", "
                       "numero_serie AS \"Numero de Série\" FROM erp_fin.pdv WHERE codigo_empresa = :EMPRESA ORDER BY codigo_pdv"),
        1, 2, 1, pgWordSearch, {{QStringLiteral("EMPRESA"), Campo("CODIGO_EMPRESA")->AsVariant()}});
    if (v.isNull() || !PodeGravarEscolha(Lista->Q_Nota_Saida, m_aberta))
        return;
    Campo("CODIGO_PDV")->SetAsVariant(v);
    DBEdit26Exit(DBEdit26);
}

void TF_Nota_Avulsa_Detalhe::AbrePesquisaCupons(TQuery &q, qint64 numero, qint64 idNota)
{
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 4488*/ SELECT * FROM ("
        " SELECT c.tipo_nota AS \"Espécie\", coalesce(c.numero_documento, c.numero_cupom) AS \"Num. Cupom\", "
        "        lpad(coalesce(c.serie_nfe, c.serie), 3, '0') AS \"Série\", c.data_emissao AS \"Data Emissão\", "
        "        to_char(coalesce((SELECT sum(i.valor_total) FROM erp_pdv.cupom_item i WHERE i.id_cupom = c.id_cupom), 0), "
        "                'FM999999999990.00') AS \"Valor\", n.id_nota_fiscal AS \"Id Nota\" "
        "   FROM erp_pdv.cupom c "
        "   JOIN erp_mat.nota_saida n ON n.id_cupom = c.id_cupom "
        "   JOIN erp_pdv.pdv p ON p.sequencial_pdv = c.sequencial_pdv "
        "   LEFT JOIN erp_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = c.id_modelo_documento_efd "
        "  WHERE coalesce(m.codigo, c.codigo_modelo_documento, '') <> '55' AND c.situacao = 'A' "
        "    AND c.sequencial_pdv = :PDV AND c.data_emissao >= CAST(:DATA AS date) "
        "    AND (CAST(:NUMERO AS bigint) = 0 OR coalesce(c.numero_documento, c.numero_cupom) = CAST(:NUMERO AS bigint)) "
        "    AND (CAST(:ID AS bigint) = 0 OR n.id_nota_fiscal = CAST(:ID AS bigint)) "
        " UNION ALL "
        " SELECT n.especie, n.nota_saida, lpad(n.serie, 3, '0'), n.data_emissao, to_char(n.valor_total, 'FM999999999990.00'), "
        "        n.id_nota_fiscal "
        "   FROM erp_mat.nota_saida n "
        "   JOIN erp_nfe.nota_fiscal f ON f.id_nota_fiscal = n.id_nota_fiscal "
        "   JOIN erp_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = f.id_modelo_documento_efd "
        "  WHERE m.codigo = '2D' AND n.id_cupom IS NULL AND n.situacao = 'I' AND n.sequencial_pdv = :PDV "
        "    AND n.data_emissao >= CAST(:DATA AS date) "
        "    AND (CAST(:NUMERO AS bigint) = 0 OR n.nota_saida = CAST(:NUMERO AS bigint)) "
        "    AND (CAST(:ID AS bigint) = 0 OR n.id_nota_fiscal = CAST(:ID AS bigint))"
        ") x ORDER BY \"Num. Cupom\""));
    q.ParamByName("PDV")->SetAsVariant(Campo("SEQUENCIAL_PDV")->AsVariant());
    q.ParamByName("DATA")->SetAsDateTime(Int(Campo("DATA_EMISSAO_CUPOM_FISCAL")->AsDateTime()));
    q.ParamByName("NUMERO")->SetAsLargeInt(numero);
    q.ParamByName("ID")->SetAsLargeInt(idNota);
}

void TF_Nota_Avulsa_Detalhe::btnPesquisaCupomClick(TObject *)
{
    Foca(DBEdit25);
    if (!PodeGravarEscolha(Lista->Q_Nota_Saida, m_aberta))
        return;
    Campo("NUMERO_CUPOM_FISCAL")->Clear();
    const QString pdv = Campo("CODIGO_PDV")->AsString().trimmed();
    if (pdv.isEmpty() || pdv == QLatin1String("0")) {
        Application->MessageBox(QStringLiteral("Informe o PDV para realizar a pesquisa dos cupons!"), Caption(), MB_ICONINFORMATION);
        return;
    }
    if (Campo("DATA_EMISSAO_CUPOM_FISCAL")->IsNull()) {
        Application->MessageBox(QString::fromUtf8("Informe a data de emissão realizar a pesquisa dos cupons!"), Caption(),
                                MB_ICONINFORMATION);
        return;
    }
    TQuery q;
    AbrePesquisaCupons(q, 0, 0);
    TValoresParametros params;
    for (const char *p : {"PDV", "DATA", "NUMERO", "ID"})
        params.append({QString::fromLatin1(p), q.ParamByName(QString::fromLatin1(p))->AsVariant()});
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant id = F_PesquisaGlobal2->Open(q.SQL.Text(), 6, 2, 1, pgWordSearch, params);
    if (id.isNull())
        return;
    if (CopiaNotaReferenciada(id))
        Campo("NUMERO_CUPOM_FISCAL")->SetAsVariant(Campo("NUMERO_NOTA_REFERENCIADA")->AsVariant());
}

void TF_Nota_Avulsa_Detalhe::DBEdit25KeyPress(TObject *, QChar &Key)
{
    if (Key.isDigit() && EmEdicao())
        Campo("ID_NOTA_FISCAL_REFERENCIA")->Clear();
}

void TF_Nota_Avulsa_Detalhe::DBEdit25Exit(TObject *)
{
    const QString numero = Campo("NUMERO_CUPOM_FISCAL")->AsString().trimmed();
    if (!EmEdicao() || numero.isEmpty() || numero == QLatin1String("0"))
        return;
    const QString pdv = Campo("CODIGO_PDV")->AsString().trimmed();
    if (pdv.isEmpty() || pdv == QLatin1String("0")) {
        Application->MessageBox(QStringLiteral("Informe o PDV para realizar a pesquisa do cupom!"), Caption(), MB_ICONINFORMATION);
        return;
    }
    if (Campo("DATA_EMISSAO_CUPOM_FISCAL")->IsNull()) {
        Application->MessageBox(QString::fromUtf8("Informe a data de emissão realizar a pesquisa do cupom!"), Caption(),
                                MB_ICONINFORMATION);
        return;
    }
    TQuery q;
    AbrePesquisaCupons(q, numero.toLongLong(), Campo("ID_NOTA_FISCAL_REFERENCIA")->AsLargeInt());
    q.Open();
    const int encontrados = q.RecordCount();
    if (encontrados == 1) {
        const QVariant cupom = Campo("NUMERO_CUPOM_FISCAL")->AsVariant();
        CopiaNotaReferenciada(q.FieldByName(QStringLiteral("Id Nota"))->AsVariant());
        Campo("NUMERO_CUPOM_FISCAL")->SetAsVariant(cupom);
        return;
    }
    Campo("NUMERO_CUPOM_FISCAL")->Clear();
    if (encontrados == 0) {
        Application->MessageBox(
            QString::fromUtf8("Não foi encontrado o Cupom Fiscal informado, clique no botão para realizar a pesquisa!"), Caption(),
            MB_ICONINFORMATION);
        Foca(DBEdit25);
        return;
    }
    Application->MessageBox(QStringLiteral("Foram encontrados ") + QString::number(encontrados)
                                + QStringLiteral(" Cupons Fiscais com o número informado!"),
                            Caption(), MB_ICONINFORMATION);
    btnPesquisaCupomClick(btnPesquisaCupom);
}

void TF_Nota_Avulsa_Detalhe::PropoeNumeroNota(TObject *)
{
    if (!EmEdicao() || !Q_Parametros.Active() || Q_Parametros.FieldByName("CONTROLA_NUMERACAO_NOTA")->AsInteger() != 1)
        return;
    if (Campo("SERIE")->AsString() == serie_inicial && Campo("ESPECIE")->AsString() == especie_inicial) {
        Campo("NOTA_SAIDA")->SetAsFloat(nota_inicial);
        return;
    }
    Campo("NOTA_SAIDA")->SetAsVariant(Valor(QStringLiteral("SELECT erp_mat.pkg_nota_saida__proximo_numero(:E, :ES, :S)"),
                                            {{"E", Campo("CODIGO_EMPRESA")->AsVariant()}, {"ES", Campo("ESPECIE")->AsVariant()},
                                             {"S", Campo("SERIE")->AsVariant()}}));
}

void TF_Nota_Avulsa_Detalhe::DBEdit17Enter(TObject *)
{
    OldCategoria = Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat();
}

void TF_Nota_Avulsa_Detalhe::DBEdit17Exit(TObject *)
{
    if (!EmEdicao())
        return;
    const QVariant categoria = Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant();
    TQuery c;
    c.SQL.SetText(QStringLiteral("SELECT descricao, permite_nota_avulsa, ativa, gera_doc_sem_validade_fiscal, sub_operacao "
                                 "FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"));
    c.ParamByName("C")->SetAsVariant(categoria);
    c.Open();
    const bool valida = !c.IsEmpty() && c.Fields[1]->AsInteger() == 1 && c.Fields[2]->AsInteger() == 1;
    Campo("DESCRICAO_CATEGORIA")->SetAsVariant(valida ? c.Fields[0]->AsVariant() : QVariant());
    // A category that cannot take a stand-alone invoice is refused here, once, with the focus kept
    // in the field: left in the row it refused every later save, at every other field's exit.
    if (!categoria.isNull() && !c.IsEmpty() && c.Fields[1]->AsInteger() != 1) {
        MessageDlg(QStringLiteral("Categoria informada não permite fazer nota avulsa."), mtError, {mbOK});
        Abort();
    }
    NewCategoria = Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat();
    Lista->CarregaCategoria();
    NOTA_SERVICO_ELETRONICA = Lista->Categoria.NOTA_SERVICO_ELETRONICA;
    NFE_PRODUTOR_RURAL = Lista->Categoria.NFE_PRODUTOR_RURAL;
    NFE_transferencia_icms = Lista->Categoria.NFE_transferencia_icms;
    if (!c.IsEmpty() && (Lista->Q_Nota_Saida.State() == dsInsert || OldCategoria != NewCategoria)) {
        if (c.Fields[3]->AsInteger() == 1)
            Lista->ValidarCategoria_SemValidacao();
        else
            Lista->ValidarCategoria_ComValidacao();
    }
    const bool foraSistema = NFeTrasmitidaForaSistema();
    B_Cancela->SetEnabled(Campo("SITUACAO_NOTA")->AsString() != QLatin1String("C"));
    B_Cancela->SetVisible(foraSistema && Campo("SITUACAO")->AsString() == QLatin1String("I"));
    const bool bloqueia = (Q_Parametros.Active() && Q_Parametros.FieldByName("CONTROLA_NUMERACAO_NOTA")->AsInteger() == 1) ||
                          (utiliza_nfe == 1 && tipo_ambiente == 1);
    for (TDBEdit *e : {DBEdit3, DBEdit4, DBEdit5, DBEditChave})
        e->SetEnabled(!(bloqueia && !foraSistema));
    DBEditChave->SetColor(bloqueia && !foraSistema ? clBtnFace : clWindow);
    AplicaCategoriaNota();
    if (vCategoria == 1 && Q_Parametros.Active()) {
        Campo("ESPECIE")->SetAsVariant(Q_Parametros.FieldByName("ESPECIE_NFE_SAI_PRODUTOR_RURAL")->AsVariant());
        Campo("SERIE")->SetAsVariant(Q_Parametros.FieldByName("SERIE_NFE_SAI_PRODUTOR_RURAL")->AsVariant());
    }
    pnlEmbarque->SetVisible(!c.IsEmpty() && c.Fields[4]->AsString() == QLatin1String("EXP"));
    pnlAtividadeServico->SetVisible(NOTA_SERVICO_ELETRONICA == 1);
    tsContainer->SetTabVisible(CategoriaInformaOSTerceiro(categoria));
}

void TF_Nota_Avulsa_Detalhe::DBEdit16Exit(TObject *)
{
    if (!EmEdicao())
        return;
    Campo("DESCRICAO_CONDICAO_PAGAMENTO")->SetAsVariant(
        Valor(QStringLiteral("SELECT descricao FROM erp_ven.condicao_pagamento WHERE codigo_condicao_pagamento = :C"),
              {{"C", Campo("CODIGO_CONDICAO_PAGAMENTO")->AsVariant()}}));
}

void TF_Nota_Avulsa_Detalhe::DBEditPedidoExit(TObject *)
{
    if (!EmEdicao() || Campo("NUMERO_PEDIDO")->AsString().trimmed().isEmpty())
        return;
    TQuery p;
    p.SQL.SetText(QStringLiteral("/*PRG# 4488*/ SELECT data_emissao, sequencial_pedido, sequencial_romaneio FROM erp_ven.pedido "
                                 "WHERE numero_pedido = :P AND codigo_empresa = :E AND situacao NOT IN ('F', 'C', 'R')"));
    p.ParamByName("P")->SetAsVariant(Campo("NUMERO_PEDIDO")->AsVariant());
    p.ParamByName("E")->SetAsVariant(Campo("CODIGO_EMPRESA")->AsVariant());
    p.Open();
    if (p.IsEmpty()) {
        MessageDlg(QStringLiteral("Pedido inexistente!"), mtError, {mbOK});
        Foca(DBEditPedido);
        return;
    }
    Campo("EMISSAO_PEDIDO")->SetAsVariant(p.Fields[0]->AsVariant());
    Campo("SEQUENCIAL_PEDIDO")->SetAsVariant(p.Fields[1]->AsVariant());
    Campo("SEQUENCIAL_ROMANEIO")->SetAsVariant(p.Fields[2]->AsVariant());
}

void TF_Nota_Avulsa_Detalhe::DBEdit11Exit(TObject *)
{
    if (!EmEdicao() || Campo("SEQUENCIAL_TRANSPORTADORA")->AsInteger() == 0)
        return;
    const QVariant entidade = Valor(QStringLiteral("SELECT id_entidade FROM erp_ven.transportadora WHERE sequencial_transportadora = :T"),
                                    {{"T", Campo("SEQUENCIAL_TRANSPORTADORA")->AsVariant()}});
    if (entidade.isNull() || EntidadeAtiva(entidade.toLongLong()) == 0) {
        MessageDlg(U("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "), mtError,
                   {mbOK});
        Abort();
    }
}

void TF_Nota_Avulsa_Detalhe::DBEdit24Exit(TObject *)
{
    if (!EmEdicao())
        return;
    GravaEMantemEdicao();
    RateiaDescontoItens();
    GerarTributacaoNota(1);
    Calcula_Valores();
}

void TF_Nota_Avulsa_Detalhe::edtPesagemEnter(TObject *)
{
    pesagemAnterior = Campo("ID_PESAGEM")->AsFloat();
}

void TF_Nota_Avulsa_Detalhe::edtPesagemExit(TObject *)
{
    if (!EmEdicao() || Campo("ID_PESAGEM")->IsNull() || edtPesagem->ReadOnly() ||
        Campo("ID_PESAGEM")->AsFloat() == pesagemAnterior)
        return;
    TQuery p;
    p.SQL.SetText(QStringLiteral("SELECT peso_liquido, peso_bruto, placa, uf_placa, coalesce(cancelado, 0) FROM erp_pec.pesagem "
                                 "WHERE id_pesagem = :P"));
    p.ParamByName("P")->SetAsVariant(Campo("ID_PESAGEM")->AsVariant());
    p.Open();
    if (p.IsEmpty()) {
        MessageDlg(U("Pesagem inválida ou não cadastrada no sistema!"), mtError, {mbOK});
        Foca(edtPesagem);
        return;
    }
    if (p.Fields[4]->AsInteger() == 1) {
        MessageDlg(U("ATENÇÃO! Pesagem Balanção informada foi Cancelada."), mtError, {mbOK});
        for (const char *c : {"ID_PESAGEM", "PLACA_VEICULO", "UF_PLACA"})
            Campo(c)->Clear();
        Foca(edtPesagem);
        return;
    }
    Campo("PESO_LIQUIDO")->SetAsVariant(p.Fields[0]->AsVariant());
    Campo("PESO_BRUTO")->SetAsVariant(p.Fields[1]->AsVariant());
    Campo("PLACA_VEICULO")->SetAsVariant(p.Fields[2]->AsVariant());
    Campo("UF_PLACA")->SetAsVariant(p.Fields[3]->AsVariant());
}

// ---- receivables ----------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::AbreTitulos()
{
    Q_Titulo_Receber.Close();
    Q_Titulo_Receber.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(Nota());
    Q_Titulo_Receber.Open();
}

void TF_Nota_Avulsa_Detalhe::HabilitaClientePorTitulos()
{
    AbreTitulos();
}

void TF_Nota_Avulsa_Detalhe::GeraTitulos()
{
    TTransactionScope transacao(Base());
    try {
        Executa(QStringLiteral("SELECT erp_mat.pkg_nota_saida__gerar_titulo_nota_saida_avulsa(:N)"), {{"N", Nota()}});
        transacao.Commit();
    } catch (...) {
        transacao.Rollback();
        throw;
    }
}

void TF_Nota_Avulsa_Detalhe::Total_Titulo()
{
    if (vObrigatorioTituloReceber == 2)
        return;
    AbreTitulos();
    const double soma = Valor(QStringLiteral("/*PRG# 4488*/ SELECT coalesce(sum(t.valor), 0) FROM erp_fin.titulo_receber t "
                                             "JOIN erp_fin.relacionamento_titulo_receber r "
                                             "ON r.sequencial_titulo_receber = t.sequencial_titulo_receber "
                                             "WHERE r.sequencial_nota_saida = :N"), {{"N", Nota()}}).toDouble();
    const QString a = FormatFloat(QStringLiteral("##,###,###,##0.00"), soma);
    const QString b = FormatFloat(QStringLiteral("##,###,###,##0.00"), Campo("VALOR_TOTAL")->AsFloat());
    if (a != b)
        MessageDlg(QStringLiteral("AVISO: O valor total das duplicatas ( %1 ) não confere com o total da nota ( %2 ) !").arg(a, b),
                   mtInformation, {mbOK});
}

void TF_Nota_Avulsa_Detalhe::b_add_tituloClick(TObject *)
{
    if (!b_add_titulo->Enabled())
        return;
    GravaEMantemEdicao();
    if (vObrigatorioTituloReceber == 2) {
        MessageDlg(U("Atenção! Para esta Categoria de Saída está configurado que não é permitido lançamento de Título a Receber! "
                     "Verifique!"), mtWarning, {mbOK});
        Abort();
    }
    auto *lista = CreateForm<TF_Titulo_Receber_Novo>(this);
    F_Titulo_Receber_Novo = lista;
    lista->avulsa = true;
    lista->vSeqNotaSaida = Nota();
    TQuery *q = lista->Q_Titulo_Receber;
    q->Close();
    q->ParamByName("empresa")->SetAsLargeInt(Lista->EmpresaEscolhida());
    q->ParamByName("chave")->SetAsInteger(-1);
    for (const char *p : {"aberto", "liquidado", "vencido"})
        q->ParamByName(QString::fromLatin1(p))->SetAsString(QStringLiteral("N"));
    q->Open();
    const qint64 nota = Nota();
    const QVariant cliente = Campo("CODIGO_CLIENTE")->AsVariant(), indice = Campo("CODIGO_INDICE")->AsVariant();
    const qint64 empresa = Lista->EmpresaEscolhida();
    q->AfterInsert = [lista, nota, cliente, indice, empresa](TDataSet *d) {
        lista->Q_Titulo_ReceberAfterInsert(d);
        d->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(empresa);
        d->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsVariant(cliente);
        d->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("F"));
        d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsLargeInt(nota);
        if (TField *f = d->FindField(QStringLiteral("CODIGO_ESPECIE")))
            f->SetAsString(QStringLiteral("DUP"));
        d->FieldByName(QStringLiteral("CODIGO_INDICE"))->SetAsVariant(indice);
    };
    try {
        lista->B_NovoClick(lista);
    } catch (...) {
        lista->Free();
        throw;
    }
    lista->Free();
    // A title typed for the invoice is the invoice's as a generated one is: approved, its boleto
    // waiting only for the NF-e.
    {
        TTransactionScope transacao(Base());
        try {
            Executa(QStringLiteral("UPDATE erp_fin.titulo_receber SET situacao_aprovacao = 'A' WHERE sequencial_nota_saida = :N "
                                   "AND origem = 'F' AND situacao_aprovacao = 'P'"),
                    {{"N", nota}});
            transacao.Commit();
        } catch (...) {
            transacao.Rollback();
            throw;
        }
    }
    AbreTitulos();
    Total_Titulo();
}

void TF_Nota_Avulsa_Detalhe::b_modifica_tituloClick(TObject *)
{
    if (!b_modifica_titulo->Enabled())
        return;
    if (!Q_Titulo_Receber.IsEmpty()) {
        auto *lista = CreateForm<TF_Titulo_Receber_Novo>(this);
        F_Titulo_Receber_Novo = lista;
        lista->avulsa = true;
        lista->vSeqNotaSaida = Nota();
        TQuery *q = lista->Q_Titulo_Receber;
        q->Close();
        q->ParamByName("empresa")->SetAsLargeInt(Lista->EmpresaEscolhida());
        q->ParamByName("chave")->SetAsLargeInt(Q_Titulo_Receber.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsLargeInt());
        for (const char *p : {"aberto", "liquidado", "vencido"})
            q->ParamByName(QString::fromLatin1(p))->SetAsString(QStringLiteral("S"));
        q->Open();
        try {
            lista->B_AlteraClick(lista);
        } catch (...) {
            lista->Free();
            throw;
        }
        lista->Free();
        AbreTitulos();
    }
    Total_Titulo();
}

// Deleting a title: a title already settled (or partly received) is kept, as the save of a
// changed total keeps it.
void TF_Nota_Avulsa_Detalhe::b_exclui_tituloClick(TObject *)
{
    if (!b_exclui_titulo->Enabled() || Q_Titulo_Receber.IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    const qint64 titulo = Q_Titulo_Receber.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsLargeInt();
    if (!Q_Titulo_Receber.FieldByName("DATA_BAIXA")->IsNull() || Q_Titulo_Receber.FieldByName("VALOR_RECEBIDO")->AsFloat() != 0) {
        MessageDlg(U("Não é permitido excluir um título que possui baixa."), mtWarning, {mbOK});
        Abort();
    }
    {
        TTransactionScope transacao(Base());
        try {
            Executa(QStringLiteral("/*PRG# 4488*/ DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_titulo_receber = :T"),
                    {{"T", titulo}});
            Executa(QStringLiteral("/*PRG# 4488*/ DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = :T"),
                    {{"T", titulo}});
            transacao.Commit();
        } catch (...) {
            transacao.Rollback();
            throw;
        }
    }
    AbreTitulos();
    Total_Titulo();
}

// ---- items, totals and tax lines ----------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::AbreItens()
{
    Q_Item_Servico.Close();
    Q_Item_Servico.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(Nota());
    Q_Item_Servico.Open();
}

void TF_Nota_Avulsa_Detalhe::AbreTributacao()
{
    Q_Tributacao.Close();
    Q_Tributacao.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(Nota());
    Q_Tributacao.Open();
}

void TF_Nota_Avulsa_Detalhe::AbreContainers()
{
    Q_Container.Close();
    Q_Container.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(Nota());
    Q_Container.Open();
}

// The invoice's discount rows and the freight it charges spread over its lines, each line's total
// and bases then following its share (a complementary invoice keeps what its lines were typed with).
void TF_Nota_Avulsa_Detalhe::RateiaDescontoItens()
{
    Executa(QStringLiteral("SELECT erp_mat.pkg_item_nota_servico__rateio_valor_desconto(:N)"), {{"N", Nota()}});
    const bool frete = FreteCobrado() > 0;
    if (frete)
        Executa(QStringLiteral("SELECT erp_mat.pkg_item_nota_servico__rateio_valor_frete(:N)"), {{"N", Nota()}});
    const bool descontos = Valor(QStringLiteral("SELECT count(*) FROM erp_mat.nota_saida_desconto WHERE sequencial_nota_saida = :N"),
                                 {{"N", Nota()}}).toInt() > 0;
    if (frete || descontos)
        RecalculaItensRateados();
}

// The freight the NF-e charges the customer (its vFrete, which vNF must then hold): the invoice's
// FRETE unless the company's NF-e leaves the freight out; 0 when the invoice charges none.
double TF_Nota_Avulsa_Detalhe::FreteCobrado()
{
    const double frete = Campo("FRETE")->AsFloat();
    if (frete <= 0)
        return 0;
    const QVariant exibe = Valor(QStringLiteral("SELECT exibe_valor_frete_nfe FROM erp_ven.parametros WHERE codigo_empresa = :E"),
                                 {{"E", Campo("CODIGO_EMPRESA")->AsVariant()}});
    return !exibe.isNull() && exibe.toInt() == 0 ? 0 : frete;
}

void TF_Nota_Avulsa_Detalhe::RecalculaItensRateados()
{
    const bool complementar =
        Valor(QStringLiteral("SELECT coalesce(nota_complemento, 0) FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"),
              {{"C", Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant()}}).toInt() == 1;
    if (complementar)
        return;
    // Each line's share of the invoice's expenses is over the products of its lines as stored now,
    // the line just typed included (the header's total may still be the one before it).
    Calcula_Valores();
    AbreItens();
    // The rows are the lines as stored and already checked: only their values are rewritten.
    const TDataSetNotifyEvent antes = Q_Item_Servico.BeforePost, depois = Q_Item_Servico.AfterPost;
    Q_Item_Servico.BeforePost = nullptr;
    Q_Item_Servico.AfterPost = nullptr;
    try {
        for (Q_Item_Servico.First(); !Q_Item_Servico.Eof(); Q_Item_Servico.Next()) {
            Q_Item_Servico.Edit();
            Item->RecalculaLinhaRateada();
            Q_Item_Servico.Post();
        }
        Q_Item_Servico.ApplyUpdates();
        Q_Item_Servico.CommitUpdates();
    } catch (...) {
        Q_Item_Servico.BeforePost = antes;
        Q_Item_Servico.AfterPost = depois;
        throw;
    }
    Q_Item_Servico.BeforePost = antes;
    Q_Item_Servico.AfterPost = depois;
}

// The invoice totals from its items as stored (the rule lives in CalculaTotaisNota).
void TF_Nota_Avulsa_Detalhe::Calcula_Valores()
{
    using namespace nota_avulsa;
    QVector<TItemTotal> itens;
    {
        TQuery i;
        i.SQL.SetText(QStringLiteral(
            "SELECT codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, desconto_valor, desconto_percentual, "
            "inss, irrf, iss, ipi, ipi_valor, valor_icms_st FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = :N "
            "ORDER BY sequencial_item_nota_servico"));
        i.ParamByName("N")->SetAsLargeInt(Nota());
        i.Open();
        itens.reserve(i.RecordCount());
        for (i.First(); !i.Eof(); i.Next()) {
            TItemTotal t;
            t.unidade = i.Fields[0]->AsString();
            t.quantidade = i.Fields[1]->AsFloat();
            t.peso = i.Fields[2]->AsFloat();
            t.valorUnitario = i.Fields[3]->AsFloat();
            t.valorTotal = i.Fields[4]->AsFloat();
            t.descontoValor = i.Fields[5]->AsFloat();
            t.descontoPercentual = i.Fields[6]->AsFloat();
            t.inss = i.Fields[7]->AsFloat();
            t.irrf = i.Fields[8]->AsFloat();
            t.iss = i.Fields[9]->AsFloat();
            t.ipi = i.Fields[10]->AsFloat();
            t.ipiValor = i.Fields[11]->AsFloat();
            t.valorIcmsSt = i.Fields[12]->AsFloat();
            itens << t;
        }
    }
    if (!EmEdicao())
        Lista->Q_Nota_Saida.Edit();
    TTotaisNota t;
    t.descontosNota = Valor(QStringLiteral("SELECT coalesce(sum(valor), 0) FROM erp_mat.nota_saida_desconto "
                                           "WHERE sequencial_nota_saida = :N"), {{"N", Nota()}}).toDouble();
    {
        TQuery c;
        c.SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"));
        c.ParamByName("C")->SetAsVariant(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant());
        c.Open();
        if (!c.IsEmpty()) {
            if (TField *f = c.FindField(QStringLiteral("LANCAR_ITEM_VALOR_TOTAL")))
                t.lancaValorTotal = f->AsInteger() != 0;
            t.notaComplementar = c.FieldByName("NOTA_COMPLEMENTO")->AsInteger() == 1;
        }
    }
    t.incideIss = Lista->Incide_ISS != 0;
    t.despesasAcessorias = Campo("DESPESAS_ACESSORIAS")->AsFloat();
    t.frete = FreteCobrado();
    t.totalProdutos = Campo("TOTAL_PRODUTOS")->AsFloat();
    t.valorIpi = Campo("VALOR_IPI")->AsFloat();
    t.descontoValor = Campo("DESCONTO_VALOR")->AsFloat();
    CalculaTotaisNota(itens, t);
    Campo("TOTAL_PRODUTOS")->SetAsFloat(t.totalProdutos);
    Campo("VALOR_IPI")->SetAsFloat(t.valorIpi);
    Campo("DESCONTO_VALOR")->SetAsFloat(t.descontoValor);
    Campo("VALOR_TOTAL")->SetAsFloat(RedondaValores(2, t.valorTotal));
    Campo("PESO_BRUTO")->SetAsFloat(t.peso);
    Campo("PESO_LIQUIDO")->SetAsFloat(t.peso);
    Campo("QUANTIDADE_VOLUMES")->SetAsFloat(t.quantidade);
    Campo("VALOR_ICMS_ST")->SetAsFloat(t.valorIcmsSt);
}

void TF_Nota_Avulsa_Detalhe::AtualizaNotaAposItem()
{
    RateiaDescontoItens();
    AbreItens();
    Calcula_Valores();
    GerarTributacaoNota(1);
}

void TF_Nota_Avulsa_Detalhe::GerarTributacaoNota(int reprocesso)
{
    const QString gera = QStringLiteral("SELECT erp_fis.pkg_tributacao_saida__gera_tributacao_nota_avulsa(:N)");
    if (utiliza_nfe == 1) {
        Executa(gera, {{"N", Nota()}});
        AbreTributacao();
        return;
    }
    AbreTributacao();
    const bool temLinhas =
        !Valor(QStringLiteral("SELECT 1 FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = :N LIMIT 1"), {{"N", Nota()}})
             .isNull();
    if (temLinhas ||
        (reprocesso == 1 && MessageDlg(U("Atenção! O sistema irá reprocessar a Tributação Saída! Deseja continuar?"), mtInformation,
                                       mbYesNo) == mrYes))
        Executa(gera, {{"N", Nota()}});
    AbreTributacao();
}

void TF_Nota_Avulsa_Detalhe::b_ReprocessaTributacaoClick(TObject *)
{
    GravaEMantemEdicao();
    TTransactionScope transacao(Base());
    try {
        GerarTributacaoNota(1);
        transacao.Commit();
    } catch (...) {
        transacao.Rollback();
        AbreTributacao();
        throw;
    }
}

bool TF_Nota_Avulsa_Detalhe::PaisBrasil()
{
    return Valor(QStringLiteral("SELECT codigo_pais FROM erp_fis.empresa WHERE codigo_empresa = :E"),
                 {{"E", Campo("CODIGO_EMPRESA")->AsVariant()}})
               .toString() == QLatin1String("55");
}

// The item buttons open the item editor on a new or the current line, or delete the current one;
// while it works, each committed change brings the discount apportionment, fresh totals and the
// tax lines along in the same transaction.
void TF_Nota_Avulsa_Detalhe::b_add_itemClick(TObject *Sender)
{
    if (!b_add_item->Enabled() && !b_modifica_item->Enabled() && !b_exclui_item->Enabled())
        return;
    if (EmEdicao())
        GravaEMantemEdicao();
    Item->valorTotalProdutosNota = Campo("TOTAL_PRODUTOS")->AsFloat();
    Item->OnCommit = [this](bool) { AtualizaNotaAposItem(); };
    struct Restaura {
        TF_Nota_Avulsa_Detalhe_Item *item;
        ~Restaura()
        {
            if (item)
                item->OnCommit = [](bool) {};
        }
    } restaura{Item};
    if (Sender == b_add_item) {
        Item->NovoRegistro(&Q_Item_Servico);
    } else if (Sender == b_modifica_item || Sender == DBGrid1) {
        if (!Q_Item_Servico.IsEmpty())
            Item->AlteraRegistro(&Q_Item_Servico);
    } else if (Sender == b_exclui_item) {
        if (!Q_Item_Servico.IsEmpty())
            Item->ExcluiRegistro(&Q_Item_Servico);
    }
}

void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoAfterInsert(TDataSet *DataSet)
{
    auto F = [DataSet](const char *n) { return DataSet->FieldByName(QString::fromLatin1(n)); };
    F("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(Nota());
    F("SEQUENCIAL_ITEM_NOTA_SERVICO")->SetAsLargeInt(ProximoSequencial(QStringLiteral("ERP_MAT.SQ_ITEM_NOTA_SERVICO")));
    for (const char *c : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "PESO", "INSS", "IRRF", "ISS", "IPI", "ICMS",
                          "REDUCAO_BASE_ICMS", "DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "IPI_VALOR", "DESPESAS_ACESSORIAS",
                          "ICMS_DIFERIDO"})
        F(c)->SetAsInteger(0);
    F("TIPO")->SetAsString(QStringLiteral("P"));
    F("CONTADOR")->SetAsInteger(Q_Item_Servico.RecordCount() + 1);
}

// The checks of a line before it is stored; each refusal shows its message, brings the item
// editor to the offending field and stops the post.
void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoBeforePost(TDataSet *DataSet)
{
    auto F = [DataSet](const char *n) { return DataSet->FieldByName(QString::fromLatin1(n)); };
    auto recusa = [this](const QString &mensagem, QWidget *campo, TMsgDlgType tipo = mtError) {
        MessageDlg(mensagem, tipo, {mbOK});
        Item->MostraCampo(campo);
        Abort();
    };
    if (Item && Item->isVisible()) {
        Item->Recalcula();
        if (NOTA_SERVICO_ELETRONICA == 1) {
            F("TIPO")->SetAsString(QStringLiteral("S"));
        } else {
            if (F("ICMS_DIFERIDO")->AsFloat() > 100)
                recusa(U("Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"), Item->DBEditDiferido);
            if (F("ICMS_DIFERIDO")->AsFloat() < 0)
                recusa(U("Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"),
                       Item->DBEditDiferido);
            // The situation fields of the layout in use: the normal taxes, the IVA of a foreign
            // company (its "Rubro" in place of the ICMS situation, no IPI) or the complement's.
            const bool normal = Item->tsImpostos->TabVisible();
            const bool iva = !normal && Item->tsIVA->TabVisible();
            if (RetornaCampo(QStringLiteral("erp_fis.situacao_tributaria"), QStringLiteral("descricao"),
                             QStringLiteral("codigo_situacao_tributaria"), F("CODIGO_SITUACAO_TRIBUTARIA")->AsVariant())
                    .toString().isEmpty()) {
                if (iva)
                    recusa(U("Rubro não informado ou inválido!"), Item->edtRubro);
                recusa(U("Situação tributária do ICMS não informada ou inválida!"), normal ? Item->DBEditSituacao : Item->DBEdit47);
            }
            if (!iva && RetornaCampo(QStringLiteral("erp_fis.situacao_tributaria_ipi"), QStringLiteral("descricao"),
                                     QStringLiteral("codigo_situacao_ipi"), F("SITUACAO_TRIBUTARIA_IPI")->AsVariant())
                            .toString().isEmpty())
                recusa(U("Situação tributária do IPI não informada ou inválida!"), Item->DBEditSituacaoIPI);
            if (!F("CODIGO_NATUREZA_OPERACAO")->IsNull()) {
                QString erro;
                const QString nome = NaturezaOperacaoPermitida(F("CODIGO_NATUREZA_OPERACAO")->AsVariant(), erro);
                if (!erro.isEmpty())
                    recusa(erro, Item->DBEdit15);
                F("DESCRICAO_NATUREZA_OPERACAO")->SetAsString(nome.toUpper());
            }
            ChecagensProdutoItem(DataSet);
            // A taxed line to another state's non-payer without the destination's rate: refused
            // here as billing refuses it, rather than at sending (rejection 694).
            if (!F("CODIGO_PRODUTO")->IsNull()) {
                const QVariant motivo = Valor(
                    QStringLiteral("SELECT erp_ven.recusa_difal_sem_aliquota(CAST(:CLIENTE AS bigint), CAST(:EMPRESA AS bigint), "
                                   "CAST(:PRODUTO AS varchar), CAST(:CST AS varchar), CAST(:ALIQUOTA AS numeric), "
                                   "CAST(:INTERNA AS numeric), CAST(:CATEGORIA AS bigint), CAST(:FINALIDADE AS varchar), "
                                   "CAST(:CFOP AS varchar))"),
                    {{QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE")->AsVariant()},
                     {QStringLiteral("EMPRESA"), Campo("CODIGO_EMPRESA")->AsVariant()},
                     {QStringLiteral("PRODUTO"), F("CODIGO_PRODUTO")->AsString()},
                     {QStringLiteral("CST"), F("CODIGO_SITUACAO_TRIBUTARIA")->AsString()},
                     {QStringLiteral("ALIQUOTA"), F("ICMS")->AsFloat()},
                     {QStringLiteral("INTERNA"), F("ALIQ_ICMS_INTERNA_UF_DESTINO")->AsFloat()},
                     {QStringLiteral("CATEGORIA"), Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant()},
                     {QStringLiteral("FINALIDADE"), Campo("FINALIDADE_EMISSAO")->AsString()},
                     {QStringLiteral("CFOP"), F("CODIGO_NATUREZA_OPERACAO")->AsString()}});
                if (!motivo.toString().isEmpty())
                    recusa(motivo.toString(), Item->DBEditSituacao);
            }
        }
    }
    // DIFAL shares are never negative.
    for (const char *c : {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"})
        if (F(c)->AsFloat() < 0)
            F(c)->SetAsFloat(0);
    F("ALIQUOTA_ICMS_NFE")->SetAsVariant(F("ICMS")->AsVariant());
    // A changed CFOP brings its ST-DIEF operation along, unless that operation was changed too.
    const bool novo = DataSet->State() == dsInsert;
    auto numero = [](const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); };
    TField *cfop = F("CODIGO_NATUREZA_OPERACAO"), *stDief = F("OPERACAO_ST_DIEF");
    const bool cfopMudou = novo || numero(cfop->OldValue()) != numero(cfop->Value());
    const bool stDiefIgual = novo ? true : numero(stDief->OldValue()) == numero(stDief->Value());
    if (cfopMudou && stDiefIgual && !cfop->IsNull())
        stDief->SetAsVariant(RetornaOperacaoSTDief(QStringLiteral("'DE'"),
                                                   F("VALOR_ICMS_ST")->AsFloat() + F("VALOR_ICMS_ST_RETIDO")->AsFloat(),
                                                   cfop->AsLargeInt()));
}

// The checks of a product or service line that the item editor shows (list price, asset data,
// the product itself, PIS/COFINS situation, fuel data, stock place, number of assets).
void TF_Nota_Avulsa_Detalhe::ChecagensProdutoItem(TDataSet *DataSet)
{
    auto F = [DataSet](const char *n) { return DataSet->FieldByName(QString::fromLatin1(n)); };
    auto recusa = [this](const QString &mensagem, QWidget *campo, TMsgDlgType tipo = mtError) {
        MessageDlg(mensagem, tipo, {mbOK});
        Item->MostraCampo(campo);
        Abort();
    };
    if (!F("CODIGO_PRODUTO")->IsNull()) {
        const QVariant pauta = Valor(QStringLiteral("/*PRG# 4488*/ SELECT ip.preco FROM erp_ven.item_preco ip "
                                                    "JOIN erp_ven.produto p ON p.sequencial_produto = ip.sequencial_produto "
                                                    "WHERE p.codigo_produto = :P AND ip.preco > 0 "
                                                    "AND ip.sequencial_tabela_preco = (SELECT tabela_pauta FROM erp.config_erp LIMIT 1)"),
                                     {{"P", F("CODIGO_PRODUTO")->AsString()}});
        if (pauta.isNull())
            F("VALOR_UNITARIO_PAUTA")->SetAsFloat(0);
        else if (F("VALOR_UNITARIO_PAUTA")->IsNull())
            F("VALOR_UNITARIO_PAUTA")->SetAsVariant(pauta);
    }
    if (Item->v_controle_patrimonial == 1) {
        if (!F("CODIGO_OBJETO_CUSTO_BEM")->IsNull()
            && Valor(QStringLiteral("SELECT 1 FROM erp_ger.objeto_custo WHERE codigo_objeto_custo = :C AND ativo = 1"),
                     {{"C", F("CODIGO_OBJETO_CUSTO_BEM")->AsVariant()}}).isNull())
            recusa(U("Objeto de Custo não está ativo! "), Item->DBEdit9);
        if (!F("ID_TIPO_BAIXA_BEM")->IsNull() && Item->operacao_controle_patrimonial == QLatin1String("T")
            && Valor(QStringLiteral("SELECT 1 FROM erp_fis.tipo_baixa_bem WHERE id_tipo_baixa_bem = :T AND classificacao = 'T'"),
                     {{"T", F("ID_TIPO_BAIXA_BEM")->AsVariant()}}).isNull())
            recusa(U("É necessário informar um Tipo de Baixa de Transferência! "), Item->DBEdit9);
        F("ID_BEM")->SetAsVariant(Valor(QStringLiteral("SELECT id_bem FROM erp_fis.bem WHERE codigo_bem = :C"),
                                        {{"C", F("CODIGO_BEM")->AsVariant()}}));
    }
    if (!Item->ValidaProdutoServico())
        Abort();
    const bool metodoB = Item->metodo_pis_cofins == QLatin1String("METODO_B");
    const bool layoutNormal = Item->tsImpostos->TabVisible();
    const bool layoutIva = !layoutNormal && Item->tsIVA->TabVisible();
    const QString pis = F("SITUACAO_TRIBUTARIA_PIS")->AsString().trimmed();
    if (layoutIva) {
        // A foreign company's IVA carries no PIS/COFINS.
    } else if (!pis.isEmpty()) {
        const QVariant descricao =
            Valor(QStringLiteral("/*PRG #1501*/ SELECT descricao FROM erp_fis.situacao_tributaria_pis_cofins "
                                 "WHERE codigo_situacao_pis_cofins = :S"), {{"S", pis}});
        if (descricao.isNull()) {
            if (metodoB)
                Item->parametros_pis_cofins_metodo_b();
            recusa(U("Situação Tributária do PIS/COFINS não cadastrada!"), Item->DBEditSituacaoPIS);
        }
        F("DESCRICAO_SITUACAO_PIS")->SetAsVariant(descricao);
        if (!layoutNormal && F("SITUACAO_TRIBUTARIA_COFINS")->AsString().trimmed() != pis)
            recusa(U("Situação Tributário da COFINS deve ser igual a Situação Tributária do PIS!"), Item->DBEdit40, mtWarning);
        F("SITUACAO_TRIBUTARIA_COFINS")->SetAsString(pis);
        F("DESCRICAO_SITUACAO_COFINS")->SetAsVariant(descricao);
    } else if (metodoB && layoutNormal) {
        Item->parametros_pis_cofins_metodo_b();
    } else {
        recusa(U("É necessário informar a situação tributária de PIS/COFINS!"), Item->DBEditSituacaoPIS);
    }
    if (F("TIPO")->AsString() == QLatin1String("P")) {
        // Fuel natures carry the product's ANP code and the state of consumption.
        const int combustivel = Valor(QStringLiteral("SELECT max(coalesce(cfop_combustivel, 0)) FROM erp_mat.natureza_operacao "
                                                     "WHERE codigo_natureza_operacao = :C"),
                                      {{"C", F("CODIGO_NATUREZA_OPERACAO")->AsVariant()}}).toInt();
        if (combustivel == 1) {
            TQuery a;
            a.SQL.SetText(QStringLiteral("SELECT m.codigo_produto_anp, m.descricao_produto_anp FROM erp_mat.material m "
                                         "JOIN erp_ven.produto p ON p.codigo_material = m.codigo_material WHERE p.codigo_produto = :P"));
            a.ParamByName("P")->SetAsString(F("CODIGO_PRODUTO")->AsString());
            a.Open();
            if (a.IsEmpty() || a.Fields[0]->AsInteger() == 0)
                recusa(U("A natureza de operação informada é de notas fiscais de combustível e o produto informado não possui um "
                         "código ANP cadastrado. Por favor verifique!"),
                       Item->DBEdit15);
            F("CODIGO_PRODUTO_ANP")->SetAsVariant(a.Fields[0]->AsVariant());
            F("DESCRICAO_PRODUTO_ANP")->SetAsVariant(a.Fields[1]->AsVariant());
            F("UF_CONSUMO")->SetAsVariant(Campo("UF")->AsVariant());
        }
    }
    if (F("CODIGO_ALMOXARIFADO")->AsInteger() != 0
        && Valor(QStringLiteral("SELECT 1 FROM erp_mat.estoque WHERE codigo_almoxarifado = :A AND codigo_material = :M"),
                 {{"A", F("CODIGO_ALMOXARIFADO")->AsVariant()}, {"M", F("CODIGO_MATERIAL")->AsVariant()}}).isNull())
        recusa(U("Almoxarifado não cadastrado para este material, verifique o cadastro de Materiais na Aba Estoque."),
               Item->edtAlmoxarifado, mtWarning);
    if (Item->Q_Bens.Active() && Item->Q_Bens.RecordCount() > F("QUANTIDADE")->AsFloat())
        recusa(U("A quantidade de bens não pode ser maior que a quantidade total de itens!"), Item->DBEditQuantidade, mtWarning);
}

// The export references of a line go with it.
void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoBeforeDelete(TDataSet *DataSet)
{
    Executa(QStringLiteral("/*PRG# 4488*/ DELETE FROM erp_mat.item_nota_exportacao WHERE sequencial_item_nota_servico = :I"),
            {{"I", DataSet->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->AsLargeInt()}});
    Executa(QStringLiteral("/*PRG# 4488*/ DELETE FROM erp_mat.item_nota_servico_bem WHERE sequencial_item_nota_servico = :I"),
            {{"I", DataSet->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->AsLargeInt()}});
}

void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoAfterPost(TDataSet *)
{
    Q_Item_Servico.ApplyUpdates();
    Q_Item_Servico.CommitUpdates();
    if (PaisBrasil())
        GerarTributacaoNota(0);
}

void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoAfterDelete(TDataSet *)
{
    Q_Item_Servico.ApplyUpdates();
    Q_Item_Servico.CommitUpdates();
    GerarTributacaoNota(0);
}

QString TF_Nota_Avulsa_Detalhe::UfDestino() const
{
    // The header keeps no state of its own unless a rural property gave one: the invoice then
    // goes to its supplier's or client's state.
    return Valor(QStringLiteral("SELECT coalesce(n.uf, f.uf, c.uf) FROM erp_mat.nota_saida n "
                                "LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor AND f.cgc IS NOT NULL "
                                "LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente "
                                "WHERE n.sequencial_nota_saida = :N"),
                 {{"N", Nota()}}).toString();
}

// The state of the invoice's own company (not of the row the list's company box last read).
QString TF_Nota_Avulsa_Detalhe::UfEmpresa()
{
    return Valor(QStringLiteral("SELECT uf FROM erp_fis.empresa WHERE codigo_empresa = :E"), {{"E", Campo("CODIGO_EMPRESA")->AsVariant()}})
        .toString();
}

QString TF_Nota_Avulsa_Detalhe::NaturezaOperacaoPermitida(const QVariant &cfop, QString &erro)
{
    erro.clear();
    const QString ufNota = UfDestino();
    const QString ufEmpresa = UfEmpresa();
    TQuery n;
    n.SQL.SetText(QStringLiteral("/*PRG# 4488*/ SELECT tipo_natureza, descricao FROM erp_mat.natureza_operacao "
                                 "WHERE codigo_natureza_operacao = :C AND coalesce(operacao, 'S') = 'S'"));
    n.ParamByName("C")->SetAsVariant(cfop);
    n.Open();
    QMap<QString, QString> naturezas;
    for (n.First(); !n.Eof(); n.Next())
        naturezas.insert(n.Fields[0]->AsString(), n.Fields[1]->AsString());
    QString exigida;
    if (naturezas.isEmpty())
        erro = QStringLiteral("Natureza de Operação inexistente !");
    else if (ufEmpresa == ufNota)
        exigida = QStringLiteral("DE"), erro = U("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!");
    else if (ufNota == QLatin1String("EX"))
        exigida = QStringLiteral("EI"), erro = U("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !");
    else
        exigida = QStringLiteral("FE"), erro = U("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!");
    if (!exigida.isEmpty() && naturezas.contains(exigida)) {
        erro.clear();
        return naturezas.value(exigida);
    }
    return {};
}

// ---- tax lines typed by hand ----------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::B_Adiciona_TribClick(TObject *)
{
    GravaEMantemEdicao();
    Tributacao->NovoRegistro(&Q_Tributacao);
    AbreTributacao();
}

void TF_Nota_Avulsa_Detalhe::B_Modifica_TribClick(TObject *)
{
    if (!Q_Tributacao.IsEmpty())
        Tributacao->AlteraRegistro(&Q_Tributacao);
}

void TF_Nota_Avulsa_Detalhe::B_Exclui_TribClick(TObject *)
{
    if (!Q_Tributacao.IsEmpty())
        Tributacao->ExcluiRegistro(&Q_Tributacao);
}

void TF_Nota_Avulsa_Detalhe::Q_TributacaoAfterInsert(TDataSet *DataSet)
{
    auto F = [DataSet](const char *n) { return DataSet->FieldByName(QString::fromLatin1(n)); };
    F("SEQUENCIAL_TRIBUTACAO_SAIDA")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fis.sq_tributacao_saida")));
    F("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(Nota());
    F("CODIGO_TIPO_TRIBUTACAO")->SetAsInteger(1);
    for (const char *c : {"BASE_CALCULO", "ALIQUOTA", "IMPOSTO_DEBITADO"})
        F(c)->SetAsInteger(0);
}

void TF_Nota_Avulsa_Detalhe::Q_TributacaoBeforePost(TDataSet *DataSet)
{
    auto F = [DataSet](const char *n) { return DataSet->FieldByName(QString::fromLatin1(n)); };
    auto recusa = [this](const QString &mensagem, bool focaCfop) {
        MessageDlg(mensagem, mtError, {mbOK});
        if (focaCfop && Tributacao->DBEdit1->CanFocus())
            Tributacao->DBEdit1->SetFocus();
        Abort();
    };
    bool numero = false;
    Tributacao->DBEdit1->text().trimmed().toLongLong(&numero);
    if (!numero)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Tributacao->DBEdit1->text()));
    QString erro;
    const QString nome = NaturezaOperacaoPermitida(F("CODIGO_NATUREZA_OPERACAO")->AsVariant(), erro);
    if (!erro.isEmpty())
        recusa(erro, true);
    F("NOME_NATUREZA_OPERACAO")->SetAsString(nome);
    F("CODIGO_NOME_NATUREZA_OPERACAO")->SetAsString(F("CODIGO_NATUREZA_OPERACAO")->AsString() + QStringLiteral(" - ") + nome);
    static const char *const tipos[] = {"", "Tributado", "Isentas", "Outras", "", "Substituicao"};
    const int kind = F("CODIGO_TIPO_TRIBUTACAO")->AsInteger();
    F("DESCRICAO_TIPO_TRIBUTACAO")->SetAsString(kind >= 0 && kind <= 5 ? QString::fromLatin1(tipos[kind]) : QString());
    if (Valor(QStringLiteral("SELECT 1 FROM erp_fis.empresa e JOIN erp_fis.pais_tipo_imposto p ON p.codigo_pais = e.codigo_pais "
                             "JOIN erp_fis.tipo_imposto t ON t.tipo_imposto = p.tipo_imposto "
                             "WHERE e.codigo_empresa = :E AND p.saida = 1 AND t.tipo_imposto = :T"),
              {{"E", Campo("CODIGO_EMPRESA")->AsVariant()}, {"T", F("CODIGO_TIPO_IMPOSTO")->AsVariant()}}).isNull())
        recusa(QStringLiteral("Tipo imposto inválido !"), false);
    if (QList<int>{1, 2, 3, 4, 11}.contains(F("CODIGO_TIPO_IMPOSTO")->AsInteger()))
        recusa(U("Tipo imposto inválido, não é permitido cadastrar manualmente o imposto informado!"), false);
}

void TF_Nota_Avulsa_Detalhe::Q_TributacaoAfterScroll(TDataSet *)
{
    const bool gerada = !Q_Tributacao.IsEmpty() && Q_Tributacao.FieldByName("ORIGEM")->AsString() == QLatin1String("A") &&
                        utiliza_nfe == 1;
    B_Modifica_Trib->SetEnabled(!gerada && !Q_Tributacao.IsEmpty());
    B_Exclui_Trib->SetEnabled(!gerada && !Q_Tributacao.IsEmpty());
}

// ---- containers -----------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::b_AddContainerClick(TObject *)
{
    if (EmEdicao())
        GravaEMantemEdicao();
    Container->NovoRegistro(&Q_Container);
    AbreContainers();
}

void TF_Nota_Avulsa_Detalhe::b_ModificaContainerClick(TObject *)
{
    if (EmEdicao())
        GravaEMantemEdicao();
    if (!Q_Container.IsEmpty())
        Container->AlteraRegistro(&Q_Container);
}

void TF_Nota_Avulsa_Detalhe::b_ExcluiContainerClick(TObject *)
{
    if (EmEdicao())
        GravaEMantemEdicao();
    if (!Q_Container.IsEmpty())
        Container->ExcluiRegistro(&Q_Container);
    AbreContainers();
}

void TF_Nota_Avulsa_Detalhe::Q_ContainerAfterInsert(TDataSet *DataSet)
{
    DataSet->FieldByName(QStringLiteral("ID_NOTA_SAIDA_ORDEM_SERVICO"))
        ->SetAsLargeInt(ProximoSequencial(QStringLiteral("ERP_MAT.SQ_NOTA_SAIDA_ORDEM_SERVICO")));
    DataSet->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsLargeInt(Nota());
}

void TF_Nota_Avulsa_Detalhe::Q_ContainerBeforePost(TDataSet *DataSet)
{
    const std::pair<const char *, const char *> obrigatorios[] = {
        {"NUMERO_OS", "O Número OS deve ser informado!"},
        {"NUMERO_CONTAINER", "O Número Container deve ser informado!"},
        {"TIPO_CONTAINER", "O Tipo Container deve ser informado!"}};
    for (const auto &[campo, mensagem] : obrigatorios)
        if (DataSet->FieldByName(QString::fromLatin1(campo))->AsString().trimmed().isEmpty()) {
            MessageDlg(U(mensagem), mtInformation, {mbOK});
            Abort();
        }
}

// ---- referenced documents and the referenced invoice or coupon -----------------------------

void TF_Nota_Avulsa_Detalhe::AbreDocumentos()
{
    Q_NotaSaidaDocumentos.Close();
    Q_NotaSaidaDocumentos.ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(Nota());
    Q_NotaSaidaDocumentos.Open();
}

void TF_Nota_Avulsa_Detalhe::bAdicionaDocumentosReferenciadosClick(TObject *)
{
    if (!bAdicionaDocumentosReferenciados->Enabled())
        return;
    if (EmEdicao())
        GravaEMantemEdicao();
    auto *d = CreateForm<TF_Nota_Avulsa_Detalhe_Documentos_Referenciados>(this);
    d->vSeqeuncialNotaSaida = Nota();
    try {
        d->ShowModal();
    } catch (...) {
        d->Free();
        throw;
    }
    d->Free();
    AbreDocumentos();
}

void TF_Nota_Avulsa_Detalhe::bExcluiDocumentosReferenciadosClick(TObject *)
{
    if (!bExcluiDocumentosReferenciados->Enabled())
        return;
    if (EmEdicao())
        GravaEMantemEdicao();
    if (Q_NotaSaidaDocumentos.IsEmpty() ||
        MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    TTransactionScope transacao(Base());
    try {
        Executa(QStringLiteral("/*PRG# 4488*/ DELETE FROM erp_mat.nota_saida_documentos WHERE id_nota_saida_documentos = :ID"),
                {{"ID", Q_NotaSaidaDocumentos.FieldByName("ID_NOTA_SAIDA_DOCUMENTOS")->AsVariant()}});
        transacao.Commit();
    } catch (...) {
        transacao.Rollback();
        throw;
    }
    AbreDocumentos();
}

void TF_Nota_Avulsa_Detalhe::DBEdtNotaRefExit(TObject *)
{
    if (!EmEdicao())
        return;
    if (Campo("NUMERO_NOTA_REFERENCIADA")->AsString().trimmed().isEmpty()) {
        Campo("ID_NOTA_FISCAL_REFERENCIA")->Clear();
        Campo("DATA_EMISSAO_REFERENCIADA")->Clear();
        return;
    }
    if (Campo("ESPECIE_REFERENCIADA")->AsString().trimmed().isEmpty()) {
        MessageDlg(U("A espécie da nota de referência deve ser informada."), mtInformation, {mbOK});
        Foca(DBEdtEspecieRef);
        Abort();
    }
    if (Campo("SERIE_REFERENCIADA")->AsString().trimmed().isEmpty()) {
        MessageDlg(U("A série da nota de referência deve ser informada."), mtInformation, {mbOK});
        Foca(DBEdtSerieRef);
        Abort();
    }
    TQuery r;
    r.SQL.SetText(QStringLiteral("SELECT especie, serie, nota_saida, id_nota_fiscal, data_emissao FROM erp_mat.nota_saida "
                                 "WHERE nota_saida = :N AND especie = :E AND serie = :S AND codigo_empresa = :EMP"));
    r.ParamByName("N")->SetAsVariant(Campo("NUMERO_NOTA_REFERENCIADA")->AsVariant());
    r.ParamByName("E")->SetAsVariant(Campo("ESPECIE_REFERENCIADA")->AsVariant());
    r.ParamByName("S")->SetAsVariant(Campo("SERIE_REFERENCIADA")->AsVariant());
    r.ParamByName("EMP")->SetAsVariant(Campo("CODIGO_EMPRESA")->AsVariant());
    r.Open();
    if (r.IsEmpty()) {
        MessageDlg(U("Nota de Referência não encontrada!"), mtInformation, {mbOK});
        Foca(DBEdtNotaRef);
        return;
    }
    Campo("ESPECIE_REFERENCIADA")->SetAsVariant(r.Fields[0]->AsVariant());
    Campo("SERIE_REFERENCIADA")->SetAsVariant(r.Fields[1]->AsVariant());
    Campo("NUMERO_NOTA_REFERENCIADA")->SetAsVariant(r.Fields[2]->AsVariant());
    Campo("ID_NOTA_FISCAL_REFERENCIA")->SetAsVariant(r.Fields[3]->AsVariant());
    Campo("DATA_EMISSAO_REFERENCIADA")->SetAsDateTime(Int(r.Fields[4]->AsDateTime()));
}

void TF_Nota_Avulsa_Detalhe::DBEdit26Exit(TObject *)
{
    if (Campo("CODIGO_PDV")->AsString().trimmed().isEmpty()) {
        if (EmEdicao()) {
            Campo("SEQUENCIAL_PDV")->Clear();
            Campo("NOME_PDV")->Clear();
        }
        return;
    }
    TQuery p;
    p.SQL.SetText(QStringLiteral("SELECT sequencial_pdv, nome_pdv FROM erp_fin.pdv WHERE codigo_empresa = :E AND codigo_pdv = :C"));
    p.ParamByName("E")->SetAsVariant(Campo("CODIGO_EMPRESA")->AsVariant());
    p.ParamByName("C")->SetAsVariant(Campo("CODIGO_PDV")->AsVariant());
    p.Open();
    if (!EmEdicao())
        Lista->Q_Nota_Saida.Edit();
    if (p.IsEmpty()) {
        Campo("SEQUENCIAL_PDV")->Clear();
        Campo("NOME_PDV")->Clear();
        MessageDlg(U("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!"), mtWarning, {mbOK});
        Foca(DBEdit26);
        Abort();
    }
    Campo("SEQUENCIAL_PDV")->SetAsVariant(p.Fields[0]->AsVariant());
    Campo("NOME_PDV")->SetAsVariant(p.Fields[1]->AsVariant());
}
