#include "HostDevolucaoMercadoria.h"

#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DevolucaoMercadoriaAssistente.h"
#include "U_ERP_Sessao.h"
#include "U_NumEdit.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

#include <cmath>

QPointer<TF_HostDevolucaoMercadoria> F_HostDevolucaoMercadoria;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

enum Coluna { cProduto, cDescricao, cUnidade, cVendido, cDevolvido, cPreco, kColunas };

}  // namespace

TF_HostDevolucaoMercadoria::TF_HostDevolucaoMercadoria(QObject *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_HostDevolucaoMercadoria"));
    SetCaption(U("Devolução de Mercadoria"));
    auto *v = new QVBoxLayout(this);

    auto *linha = new QHBoxLayout;
    linha->addWidget(new TLabel(this, QStringLiteral("LblNota"), U("Nota fiscal")));
    EdtNota = new TNumEdit(this, QStringLiteral("EdtNota"));
    EdtNota->SetDecimals(0);
    EdtNota->setMinimumWidth(110);
    linha->addWidget(EdtNota);
    BtnLocaliza = new TButton(this, QStringLiteral("BtnLocaliza"), QStringLiteral("&Localiza"));
    linha->addWidget(BtnLocaliza);
    LblCliente = new TLabel(this, QStringLiteral("LblCliente"));
    LblCliente->setWordWrap(true);
    linha->addWidget(LblCliente, 1);
    v->addLayout(linha);

    auto *escolhas = new QHBoxLayout;
    RgTipo = new TRadioGroup(this, QStringLiteral("RgTipo"), U("Tipo de Devolução"));
    for (const char *t : {"Devolução", "Refaturamento", "Instruções", "Bonificação", "Retorno Bonificação",
                          "Devolução Rejeitada", "Classificação", "Devolução Título a Pagar",
                          "Devolução Abatimento Outra Venda"})
        RgTipo->Items->Add(U(t));
    RgTipo->SetColumns(3);
    RgTipo->SetItemIndex(devolucao::kDevolucao);
    escolhas->addWidget(RgTipo, 3);
    auto *lado = new QVBoxLayout;
    RgExtensao = new TRadioGroup(this, QStringLiteral("RgExtensao"), U("Extensão"));
    RgExtensao->Items->Add(QStringLiteral("Parcial"));
    RgExtensao->Items->Add(QStringLiteral("Integral"));
    RgExtensao->SetItemIndex(0);
    lado->addWidget(RgExtensao);
    ChkQuebraPeso = new TCheckBox(this, QStringLiteral("ChkQuebraPeso"), QStringLiteral("Quebra de Peso"));
    lado->addWidget(ChkQuebraPeso);
    escolhas->addLayout(lado, 1);
    v->addLayout(escolhas);

    GrdItens = new QTableWidget(0, kColunas, this);
    GrdItens->setObjectName(QStringLiteral("GrdItens"));
    GrdItens->setHorizontalHeaderLabels(
        {QStringLiteral("Produto"), U("Descrição"), QStringLiteral("Unid."), QStringLiteral("Vendido"),
         QStringLiteral("Devolver"), U("Preço")});
    GrdItens->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    GrdItens->verticalHeader()->setVisible(false);
    v->addWidget(GrdItens, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnAssistente = new TButton(this, QStringLiteral("BtnAssistente"), QStringLiteral("&Assistente"));
    BtnAssistente->SetEnabled(false);
    botoes->addWidget(BtnAssistente);
    BtnSair = new TButton(this, QStringLiteral("BtnSair"), QStringLiteral("&Sair"));
    botoes->addWidget(BtnSair);
    v->addLayout(botoes);
    resize(900, 520);

    BtnLocaliza->OnClick = [this](TObject *) { Localiza(); };
    BtnAssistente->OnClick = [this](TObject *) { Assistente(); };
    BtnSair->OnClick = [this](TObject *) { Close(); };
}

bool TF_HostDevolucaoMercadoria::Localiza()
{
    m_itens.clear();
    GrdItens->setRowCount(0);
    BtnAssistente->SetEnabled(false);
    LblCliente->SetCaption(QString());
    TQuery n;
    n.SQL.SetText(QStringLiteral(
        "SELECT n.sequencial_nota_saida, n.sequencial_pedido, n.codigo_cliente, n.codigo_empresa, n.sequencial_romaneio,\n"
        "       c.razao_social, r.placa_veiculo, r.numero_lacre, r.sequencial_transportadora\n"
        "  FROM erp_mat.nota_saida n\n"
        "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
        "  LEFT JOIN erp_ven.romaneio r ON r.sequencial_romaneio = n.sequencial_romaneio\n"
        " WHERE n.codigo_empresa = :EMPRESA AND n.nota_saida = :NOTA AND n.sequencial_pedido IS NOT NULL\n"
        "   AND coalesce(n.situacao, ' ') <> 'C'\n"
        " ORDER BY n.data_emissao DESC LIMIT 1"));
    n.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(EmpresaAtual().toLongLong());
    n.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(qint64(EdtNota->Value()));
    n.Open();
    if (n.IsEmpty()) {
        MessageDlg(U("Nota fiscal %1 não encontrada na empresa %2 (ou cancelada, ou sem pedido).")
                       .arg(qint64(EdtNota->Value()))
                       .arg(EmpresaAtual().toString()),
                   mtWarning, {mbOK});
        return false;
    }
    auto campo = [&n](const char *c) { return n.FieldByName(QString::fromLatin1(c)); };
    m_notaSaida = campo("SEQUENCIAL_NOTA_SAIDA")->AsLargeInt();
    m_pedido = campo("SEQUENCIAL_PEDIDO")->AsLargeInt();
    m_cliente = campo("CODIGO_CLIENTE")->AsLargeInt();
    m_empresa = campo("CODIGO_EMPRESA")->AsLargeInt();
    m_romaneio = campo("SEQUENCIAL_ROMANEIO")->AsLargeInt();
    m_placa = campo("PLACA_VEICULO")->AsString();
    m_lacre = campo("NUMERO_LACRE")->AsString();
    m_transportadora = campo("SEQUENCIAL_TRANSPORTADORA")->AsFloat();
    LblCliente->SetCaption(QStringLiteral("%1 - %2").arg(m_cliente).arg(campo("RAZAO_SOCIAL")->AsString()));

    // The order's products: what each is worth, its boxes, its prices.
    TQuery i;
    i.SQL.SetText(QStringLiteral(
        "SELECT i.sequencial_produto, pr.codigo_produto, pr.nome, coalesce(i.tipo_unidade_medida, 'U') AS tipo_unidade_medida,\n"
        "       i.quantidade, i.valor_unitario, coalesce(i.valor_unitario_tabela, i.valor_unitario) AS valor_tabela,\n"
        "       coalesce(i.unidade_medida_faturamento, pr.codigo_unidade_medida) AS unidade_faturamento,\n"
        "       coalesce(i.valor_unitario_faturamento, i.valor_unitario) AS valor_faturamento,\n"
        "       round(erp_ven.valor_item_pedido(i, pr), 2) AS valor,\n"
        "       (SELECT count(*) FROM erp_ven.item_pedido_lote l WHERE l.sequencial_item_pedido = i.sequencial_item_pedido)\n"
        "         AS caixas\n"
        "  FROM erp_ven.item_pedido i LEFT JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
        " WHERE i.sequencial_pedido = :PEDIDO AND coalesce(i.quantidade, 0) > 0\n"
        " ORDER BY i.sequencial_item_pedido"));
    i.ParamByName(QStringLiteral("PEDIDO"))->SetAsLargeInt(m_pedido);
    i.Open();
    for (; !i.Eof(); i.Next()) {
        auto c = [&i](const char *nome) { return i.FieldByName(QString::fromLatin1(nome)); };
        Item it;
        it.produto = c("SEQUENCIAL_PRODUTO")->AsLargeInt();
        it.unidade = c("TIPO_UNIDADE_MEDIDA")->AsString();
        it.unidadeFaturamento = c("UNIDADE_FATURAMENTO")->AsString();
        it.quantidade = c("QUANTIDADE")->AsFloat();
        it.valor = c("VALOR")->AsFloat();
        it.valorUnitario = c("VALOR_UNITARIO")->AsFloat();
        it.valorTabela = c("VALOR_TABELA")->AsFloat();
        it.valorFaturamento = c("VALOR_FATURAMENTO")->AsFloat();
        it.caixas = c("CAIXAS")->AsInteger();
        m_itens << it;
        const int r = GrdItens->rowCount();
        GrdItens->insertRow(r);
        const QStringList textos = {c("CODIGO_PRODUTO")->AsString(), c("NOME")->AsString(),
                                    it.unidade == QLatin1String("P") ? QStringLiteral("KG") : QStringLiteral("CX"),
                                    FormatFloat(QStringLiteral("0.###"), it.quantidade), QStringLiteral("0"),
                                    FormatFloat(QStringLiteral("#,##0.00"), it.valorUnitario)};
        for (int col = 0; col < kColunas; ++col) {
            auto *cel = new QTableWidgetItem(textos[col]);
            if (col != cDevolvido)
                cel->setFlags(cel->flags() & ~Qt::ItemIsEditable);
            if (col >= cVendido)
                cel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GrdItens->setItem(r, col, cel);
        }
    }
    GrdItens->resizeColumnsToContents();
    GrdItens->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    BtnAssistente->SetEnabled(!m_itens.isEmpty());
    return true;
}

TDevolucaoMercadoria TF_HostDevolucaoMercadoria::Devolucao() const
{
    TDevolucaoMercadoria d;
    d.tipo = RgTipo->ItemIndex();
    d.extensao = RgExtensao->ItemIndex();
    d.quebraPeso = ChkQuebraPeso->Checked();
    d.codigoEmpresa = m_empresa;
    d.codigoCliente = m_cliente;
    d.clientePagar = m_cliente;
    d.sequencialPedido = double(m_pedido);
    d.sequencialNotaSaida = double(m_notaSaida);
    d.parametros = devolucao::LeParametrosFinanceiros(m_empresa);
    d.placaVeiculo = m_placa;
    d.numeroLacre = m_lacre;
    d.sequencialTransportadora = m_transportadora;
    for (int r = 0; r < m_itens.size(); ++r) {
        const Item &it = m_itens.at(r);
        bool ok = false;
        const double devolvido =
            d.extensao == 1 ? it.quantidade
                            : QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(GrdItens->item(r, cDevolvido)->text(), &ok);
        if (devolvido <= 0)
            continue;
        devolucao::ItemDevolvido x;
        x.sequencialProduto = it.produto;
        x.tipoUnidadeMedida = it.unidade;
        x.quantidade = devolvido;
        // The boxes that come back: each one for units, in proportion to the order's boxes by weight.
        x.quantidadeCaixas = it.unidade == QLatin1String("P") && it.quantidade > 0
                                 ? std::ceil(devolvido * std::max(it.caixas, 1) / it.quantidade - 1e-9)
                                 : devolvido;
        x.desconto = it.quantidade > 0 ? std::round(it.valor * devolvido / it.quantidade * 100) / 100 : 0;
        x.valorUnitario = it.valorUnitario;
        x.unidadeMedidaFaturamento = it.unidadeFaturamento;
        x.quantidadeFaturamento = devolvido;
        x.valorUnitarioFaturamento = it.valorFaturamento;
        x.valorUnitarioTabela = it.valorTabela;
        d.itens << x;
        d.totalGeral += x.desconto;
    }
    d.totalDesconto = d.totalGeral;
    d.valorDevolucao = d.totalGeral;
    return d;
}

void TF_HostDevolucaoMercadoria::Assistente()
{
    TDevolucaoMercadoria d = Devolucao();
    if (d.itens.isEmpty()) {
        MessageDlg(U("Informe a quantidade devolvida de ao menos um produto."), mtWarning, {mbOK});
        return;
    }
    F_DevolucaoMercadoria = &d;
    struct Limpa {
        ~Limpa() { F_DevolucaoMercadoria = nullptr; }
    } limpa;
    auto *w = CreateForm<TF_DevolucaoMercadoriaAssistente>(this);
    F_DevolucaoMercadoriaAssistente = w;
    struct Libera {
        TF_DevolucaoMercadoriaAssistente *w;
        ~Libera() { w->Free(); }
    } libera{w};
    w->ShowModal();
    if (d.concluido)
        MessageDlg(U("Devolução %1 registrada.").arg(qint64(d.idDevolucaoPedido)), mtInformation, {mbOK});
    else
        MessageDlg(U("Devolução não concluída: nada foi gravado."), mtInformation, {mbOK});
    Localiza();
}
