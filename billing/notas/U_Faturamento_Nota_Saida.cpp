#include "U_Faturamento_Nota_Saida.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "DateTime.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Nota_Faturada.h"
#include "U_Nota_Faturada_Operacoes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(QObject *AOwner, TF_Nota_Faturada *painel)
    : TF_DetailGrid2(AOwner), m_painel(painel)
{
    SetName(QStringLiteral("F_Faturamento_Nota_Saida"));
    SetCaption(QStringLiteral("Detalhes Nota Fiscal"));
    auto *corpo = new QWidget(this);
    auto *f = new QFormLayout(corpo);
    auto edita = [&](TDBEdit *&e, const char *nome, const char *campo, const char *rotulo) {
        e = new TDBEdit(corpo, QString::fromLatin1(nome));
        e->SetDataSource(&painel->DS_Nota_Fiscal);
        e->SetDataField(QString::fromLatin1(campo));
        f->addRow(QString::fromUtf8(rotulo), e);
    };
    edita(DBEdit1, "DBEdit1", "NOTA_SAIDA", "Número");
    edita(DBEdit_Especie, "DBEdit_Especie", "ESPECIE", "Espécie");
    edita(DBEdit_Serie, "DBEdit_Serie", "SERIE", "Série");
    edita(DBEdit_Cliente, "DBEdit_Cliente", "CODIGO_CLIENTE", "Cliente");
    edita(DBEdit_Emissao, "DBEdit_Emissao", "DATA_EMISSAO", "Emissão");
    edita(DBEdit_Saida, "DBEdit_Saida", "DATA_SAIDA", "Saída");
    edita(DBEdit_Categoria, "DBEdit_Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria Nota");
    edita(DBEdit_Selo, "DBEdit_Selo", "SELO_FISCAL", "Selo Fiscal");
    // A section's caption takes its letter's shortcut to the section's first field.
    auto secao = [&](const char *nome, const QString &titulo, QWidget *primeiro) {
        auto *l = new TLabel(corpo, QString::fromLatin1(nome), titulo);
        l->SetFocusControl(primeiro);
        QFont fonte = l->font();
        fonte.setBold(true);
        l->setFont(fonte);
        return l;
    };
    edita(DBEdit_Transportadora, "DBEdit_Transportadora", "SEQUENCIAL_TRANSPORTADORA", "Transportadora");
    f->insertRow(f->rowCount() - 1, secao("Label_Transporte", QStringLiteral("Trans&porte"), DBEdit_Transportadora));
    edita(DBEdit_Frete, "DBEdit_Frete", "FRETE", "Valor Frete");
    edita(DBEdit_AliquotaFrete, "DBEdit_AliquotaFrete", "ALIQUOTA_FRETE", "Alíquota Frete %");
    edita(DBEdit_EspecieVolumes, "DBEdit_EspecieVolumes", "ESPECIE_VOLUMES", "Espécie");
    f->insertRow(f->rowCount() - 1,
                 secao("Label_Volumes", QStringLiteral("&Características dos Volumes"), DBEdit_EspecieVolumes));
    edita(DBEdit_Volumes, "DBEdit_Volumes", "QUANTIDADE_VOLUMES", "Quantidade");
    edita(DBEdit_Marca, "DBEdit_Marca", "MARCA", "Marca");
    edita(DBEdit_PesoLiquido, "DBEdit_PesoLiquido", "PESO_LIQUIDO", "Peso Líquido");
    edita(DBEdit_PesoBruto, "DBEdit_PesoBruto", "PESO_BRUTO", "Peso Bruto");
    DBMemo_ObservacoesCorpo = new TDBMemo(corpo, QStringLiteral("DBMemo_ObservacoesCorpo"));
    DBMemo_ObservacoesCorpo->SetDataSource(&painel->DS_Nota_Fiscal);
    DBMemo_ObservacoesCorpo->SetDataField(QStringLiteral("OBSERVACOES_CORPO"));
    f->addRow(QStringLiteral("Observação Corpo"), DBMemo_ObservacoesCorpo);
    CriaPesquisas(corpo);
    ClientLayout()->addWidget(corpo, 1);
    FirstTabField = DBEdit1;
    Q_ValidaPedido.SetName(QStringLiteral("Q_ValidaPedido"));
    Q_ValidaPedido.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_ven.pedido WHERE numero_pedido = :PEDIDO AND sequencial_romaneio = :ROMANEIO"));

    Q_Item_Saida.SetName(QStringLiteral("Q_Item_Saida"));
    Q_Item_Saida.SQL.SetText(QStringLiteral(
        "SELECT i.*, p.codigo_produto, p.nome AS descricao_produto,\n"
        " CASE WHEN i.tipo_unidade_medida = 'U' THEN 'Unidade' ELSE 'Peso' END AS descricao_tipo_unidade,\n"
        " round(CASE WHEN i.tipo_unidade_medida = 'P' THEN coalesce(i.peso, 0) ELSE coalesce(i.quantidade, 0) END\n"
        "   * (coalesce(i.valor_unitario, 0) - coalesce(i.valor_unitario, 0) * coalesce(i.desconto, 0) / 100), 2) AS valor_total\n"
        "FROM erp_ven.item_saida_produto i LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
        "WHERE i.sequencial_nota_saida = :NOTA ORDER BY i.id_item_saida_produto"));
    const QString editaveis = QStringLiteral("quantidade = :QUANTIDADE, valor_unitario = :VALOR_UNITARIO, valor_unitario_pauta = "
                                             ":VALOR_UNITARIO_PAUTA, tipo_unidade_medida = :TIPO_UNIDADE_MEDIDA, desconto = :DESCONTO, "
                                             "peso = :PESO, codigo_natureza_operacao = :CODIGO_NATUREZA_OPERACAO, aliquota_icms = "
                                             ":ALIQUOTA_ICMS, aliquota_reducao = :ALIQUOTA_REDUCAO");
    // A changed item's value is worked out again from what it now holds (Atualiza_Totais).
    Upd_Item_Saida.ModifySQL.SetText(QStringLiteral("UPDATE erp_ven.item_saida_produto SET %1, valor_total = NULL WHERE "
                                                    "id_item_saida_produto = :OLD_ID_ITEM_SAIDA_PRODUTO").arg(editaveis));
    Upd_Item_Saida.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
        " valor_unitario, valor_unitario_pauta, tipo_unidade_medida, desconto, peso, codigo_natureza_operacao, aliquota_icms,"
        " aliquota_reducao) VALUES (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, :QUANTIDADE,"
        " :VALOR_UNITARIO, :VALOR_UNITARIO_PAUTA, :TIPO_UNIDADE_MEDIDA, :DESCONTO, :PESO, :CODIGO_NATUREZA_OPERACAO,"
        " :ALIQUOTA_ICMS, :ALIQUOTA_REDUCAO)"));
    Upd_Item_Saida.DeleteSQL.SetText(QStringLiteral("DELETE FROM erp_ven.item_saida_produto WHERE id_item_saida_produto = "
                                                    ":OLD_ID_ITEM_SAIDA_PRODUTO"));
    Q_Item_Saida.SetCachedUpdates(true);
    Q_Item_Saida.SetUpdateObject(&Upd_Item_Saida);
    Q_Item_Saida.AfterInsert = [this](TDataSet *d) { Q_Item_SaidaAfterInsert(d); };
    Q_Item_Saida.BeforePost = [this](TDataSet *d) { Q_Item_SaidaBeforePost(d); };
    Q_Item_Saida.AfterDelete = [this](TDataSet *d) { Q_Item_SaidaAfterDelete(d); };
    DS_Item_Saida.SetDataSet(&Q_Item_Saida);
    DBGrid_Itens = new TDBGrid(this, QStringLiteral("DBGrid_Itens"));
    DBGrid_Itens->SetDataSource(&DS_Item_Saida);
    DBGrid_Itens->SetReadOnly(true);
    const std::pair<const char *, const char *> colunas[] = {
        {"CODIGO_PRODUTO", "Produto"}, {"DESCRICAO_PRODUTO", "Descrição"}, {"QUANTIDADE", "Qtde"}, {"PESO", "Peso"},
        {"DESCRICAO_TIPO_UNIDADE", "Unidade"}, {"VALOR_UNITARIO", "Valor Unitário"}, {"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta"},
        {"DESCONTO", "Desc. (%)"}, {"VALOR_TOTAL", "Valor Total"}};
    for (const auto &[campo, titulo] : colunas)
        DBGrid_Itens->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    ClientLayout()->addWidget(DBGrid_Itens, 1);
    auto *barra = new QWidget(this);
    auto *h = new QHBoxLayout(barra);
    b_AdicionaItem = new TSpeedButton(barra, QStringLiteral("b_AdicionaItem"), QStringLiteral("&Adiciona"));
    b_ModificaItem = new TSpeedButton(barra, QStringLiteral("b_ModificaItem"), QStringLiteral("&Modifica"));
    b_ExcluiItem = new TSpeedButton(barra, QStringLiteral("b_ExcluiItem"), QStringLiteral("&Exclui"));
    b_AdicionaItem->OnClick = Handler(this, &TF_Faturamento_Nota_Saida::b_AdicionaItemClick);
    b_ModificaItem->OnClick = Handler(this, &TF_Faturamento_Nota_Saida::b_ModificaItemClick);
    b_ExcluiItem->OnClick = Handler(this, &TF_Faturamento_Nota_Saida::b_ExcluiItemClick);
    h->addWidget(b_AdicionaItem);
    h->addWidget(b_ModificaItem);
    h->addWidget(b_ExcluiItem);
    ClientLayout()->addWidget(barra);
    F_Faturamento_Nota_Saida_Item = CreateForm<TF_Faturamento_Nota_Saida_Item>(this, this);
    // An item saved or deleted is written at once, and the invoice's total and shares with it.
    F_Faturamento_Nota_Saida_Item->OnCommit = [this](bool) { GravaTotais(); };

    Q_Desconto_Nota.SQL.SetText(QStringLiteral(
        "SELECT d.id_nota_saida_desconto, d.sequencial_nota_saida, d.tipo, d.valor,\n"
        " CASE d.tipo WHEN 'PR' THEN 'Promocional' WHEN 'ES' THEN 'Especial' WHEN 'CO' THEN 'Concedido' WHEN 'TR' THEN 'Troca'\n"
        "  WHEN 'SF' THEN 'Suframa' WHEN 'IC' THEN 'ICMS Dispensado' END AS descricao_tipo,\n"
        " sum(d.valor) OVER (ORDER BY d.id_nota_saida_desconto) AS valor_total\n"
        "FROM erp_mat.nota_saida_desconto d WHERE d.sequencial_nota_saida = :NOTA ORDER BY d.id_nota_saida_desconto"));
    Upd_Desconto_Nota.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor) VALUES "
        "(:ID_NOTA_SAIDA_DESCONTO, :SEQUENCIAL_NOTA_SAIDA, :TIPO, :VALOR)"));
    Upd_Desconto_Nota.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.nota_saida_desconto SET tipo = :TIPO, valor = :VALOR WHERE id_nota_saida_desconto = :OLD_ID_NOTA_SAIDA_DESCONTO"));
    Upd_Desconto_Nota.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.nota_saida_desconto WHERE id_nota_saida_desconto = :OLD_ID_NOTA_SAIDA_DESCONTO"));
    Q_Desconto_Nota.SetCachedUpdates(true);
    Q_Desconto_Nota.SetUpdateObject(&Upd_Desconto_Nota);
    Q_Desconto_Nota.AfterInsert = [this](TDataSet *) {
        Q_Desconto_Nota.FieldByName(QStringLiteral("ID_NOTA_SAIDA_DESCONTO"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_nota_saida_desconto")));
        Q_Desconto_Nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
            ->SetAsLargeInt(m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
        Q_Desconto_Nota.FieldByName(QStringLiteral("TIPO"))->SetAsString(QStringLiteral("PR"));
        Q_Desconto_Nota.FieldByName(QStringLiteral("DESCRICAO_TIPO"))->SetAsString(QStringLiteral("Promocional"));
    };
    // The type follows the description chosen: anything but the first three is an exchange.
    Q_Desconto_Nota.BeforePost = [this](TDataSet *) {
        RecusaSobNFe();
        const QString d = Q_Desconto_Nota.FieldByName(QStringLiteral("DESCRICAO_TIPO"))->AsString();
        Q_Desconto_Nota.FieldByName(QStringLiteral("TIPO"))
            ->SetAsString(d == QLatin1String("Promocional") ? QStringLiteral("PR")
                          : d == QLatin1String("Especial")  ? QStringLiteral("ES")
                          : d == QLatin1String("Concedido") ? QStringLiteral("CO")
                                                            : QStringLiteral("TR"));
    };
    // A posted discount is written at once.
    Q_Desconto_Nota.AfterPost = [this](TDataSet *) {
        TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
        db->StartTransaction();
        try {
            Q_Desconto_Nota.ApplyUpdates();
            GravaTotais();
            db->Commit();
        } catch (...) {
            db->Rollback();
            throw;
        }
        Q_Desconto_Nota.CommitUpdates();
        Atualiza_Totais();
    };
    DS_Desconto_Nota.SetDataSet(&Q_Desconto_Nota);
    DBGrid_Descontos = new TDBGrid(this, QStringLiteral("DBGrid_Descontos"));
    DBGrid_Descontos->SetDataSource(&DS_Desconto_Nota);
    DBGrid_Descontos->AddColumn(QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"));
    DBGrid_Descontos->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"));
    ClientLayout()->addWidget(DBGrid_Descontos);
    auto *barraDescontos = new QWidget(this);
    auto *hd = new QHBoxLayout(barraDescontos);
    b_AdicionaDesconto = new TSpeedButton(barraDescontos, QStringLiteral("b_AdicionaDesconto"), QStringLiteral("A&diciona"));
    b_ModificaDesconto = new TSpeedButton(barraDescontos, QStringLiteral("b_ModificaDesconto"), QStringLiteral("Modi&fica"));
    b_ExcluiDesconto = new TSpeedButton(barraDescontos, QStringLiteral("b_ExcluiDesconto"), QStringLiteral("E&xclui"));
    b_AdicionaDesconto->OnClick = Handler(this, &TF_Faturamento_Nota_Saida::b_AdicionaDescontoClick);
    b_ModificaDesconto->OnClick = Handler(this, &TF_Faturamento_Nota_Saida::b_ModificaDescontoClick);
    b_ExcluiDesconto->OnClick = Handler(this, &TF_Faturamento_Nota_Saida::b_ExcluiDescontoClick);
    hd->addWidget(b_AdicionaDesconto);
    hd->addWidget(b_ModificaDesconto);
    hd->addWidget(b_ExcluiDesconto);
    ClientLayout()->addWidget(barraDescontos);

    Q_Titulos.SQL.SetText(QStringLiteral(
        "SELECT t.sequencial_titulo_receber, t.codigo_banco, t.data_emissao, t.data_vencimento, t.numero_titulo, t.valor,\n"
        " t.codigo_empenho, t.data_baixa, t.valor_recebido, t.id_especie_cobranca, t.codigo_representante, t.codigo_empresa\n"
        "FROM erp_fin.relacionamento_titulo_receber r JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
        "WHERE coalesce(r.sequencial_nota_saida, :NOTA) = :NOTA AND coalesce(r.sequencial_pedido, 0) = :PEDIDO\n"
        "ORDER BY t.numero_titulo"));
    DS_Titulos.SetDataSet(&Q_Titulos);
    DBGrid_Titulos = new TDBGrid(this, QStringLiteral("DBGrid_Titulos"));
    DBGrid_Titulos->SetDataSource(&DS_Titulos);
    DBGrid_Titulos->SetReadOnly(true);
    const std::pair<const char *, const char *> colunasTitulos[] = {
        {"CODIGO_BANCO", "Banco"}, {"DATA_EMISSAO", "Data Emissão"}, {"DATA_VENCIMENTO", "Vencimento"},
        {"NUMERO_TITULO", "Número Título"}, {"VALOR", "Valor"}, {"CODIGO_EMPENHO", "Empenho"}, {"DATA_BAIXA", "Data Baixa"},
        {"VALOR_RECEBIDO", "Valor Recebido"}};
    for (const auto &[campo, titulo] : colunasTitulos)
        DBGrid_Titulos->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    auto *barraTitulos = new QWidget(this);
    auto *ft = new QFormLayout(barraTitulos);
    Edit_EspecieCobranca = new TEdit(barraTitulos, QStringLiteral("Edit_EspecieCobranca"));
    Edit_Agente = new TEdit(barraTitulos, QStringLiteral("Edit_Agente"));
    Edit_Condicao = new TEdit(barraTitulos, QStringLiteral("Edit_Condicao"));
    auto codigoComPesquisa = [&](const QString &rotulo, TEdit *e, TSpeedButton *&b, const char *nb, TLabel *&l, const char *nl) {
        auto *w = new QWidget(barraTitulos);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        e->setParent(w);
        h->addWidget(e);
        b = new TSpeedButton(w, QString::fromLatin1(nb), QStringLiteral("..."));
        h->addWidget(b);
        l = new TLabel(w, QString::fromLatin1(nl));
        h->addWidget(l, 1);
        e->SetLookupButton(b);  // F3
        ft->addRow(rotulo, w);
    };
    codigoComPesquisa(QStringLiteral("Espécie Cobrança"), Edit_EspecieCobranca, b_EspecieCobranca, "b_EspecieCobranca",
                      Label_Especie, "Label_Especie");
    codigoComPesquisa(QStringLiteral("Agente Venda"), Edit_Agente, b_Agente, "b_Agente", Label_Agente, "Label_Agente");
    codigoComPesquisa(QStringLiteral("Condição Pagamento"), Edit_Condicao, b_Condicao, "b_Condicao", Label_Condicao,
                      "Label_Condicao");
    Edit_EspecieCobranca->OnExit = Handler(this, &TF_Faturamento_Nota_Saida::Edit_EspecieCobrancaExit);
    Edit_Agente->OnExit = Handler(this, &TF_Faturamento_Nota_Saida::Edit_AgenteExit);
    Edit_Condicao->OnExit = Handler(this, &TF_Faturamento_Nota_Saida::Edit_CondicaoExit);
    CriaPesquisasTitulos();
    b_GerarTitulos = new TSpeedButton(barraTitulos, QStringLiteral("b_GerarTitulos"), QStringLiteral("G&erar Títulos "));
    b_GerarTitulos->OnClick = Handler(this, &TF_Faturamento_Nota_Saida::b_GerarTitulosClick);
    b_AdicionarTitulos = new TSpeedButton(barraTitulos, QStringLiteral("b_AdicionarTitulos"), QStringLiteral("Adiciona&r Títulos"));
    b_AdicionarTitulos->OnClick = Handler(this, &TF_Faturamento_Nota_Saida::b_AdicionarTitulosClick);
    b_ModificarTitulos = new TSpeedButton(barraTitulos, QStringLiteral("b_ModificarTitulos"), QStringLiteral("&Modificar Títu&los"));
    b_ModificarTitulos->OnClick = Handler(this, &TF_Faturamento_Nota_Saida::b_ModificarTitulosClick);
    auto *botoesTitulos = new QWidget(barraTitulos);
    auto *bt = new QHBoxLayout(botoesTitulos);
    bt->setContentsMargins(0, 0, 0, 0);
    bt->addWidget(b_GerarTitulos);
    bt->addWidget(b_AdicionarTitulos);
    bt->addWidget(b_ModificarTitulos);
    ft->addRow(botoesTitulos);
    ClientLayout()->addWidget(barraTitulos);
    ClientLayout()->addWidget(DBGrid_Titulos);
    Q_Tributacao_Saida.SetName(QStringLiteral("Q_Tributacao_Saida"));
    Q_Tributacao_Saida.SQL.SetText(QStringLiteral(
        "SELECT t.*, i.descricao AS descricao_imposto,\n"
        " CASE t.tipo_tributacao WHEN 1 THEN 'Tributado' WHEN 2 THEN 'Isentas' WHEN 3 THEN 'Outras' WHEN 4 THEN 'Diferença'\n"
        "   WHEN 5 THEN 'Substituição' END AS descricao_tributacao\n"
        "FROM erp_fis.tributacao_saida t LEFT JOIN erp_fis.tipo_imposto i ON i.tipo_imposto = t.tipo_imposto\n"
        "WHERE t.sequencial_nota_saida = :NOTA ORDER BY t.tipo_imposto, t.tipo_tributacao, t.codigo_natureza_operacao"));
    Q_Tributacao_Saida.AfterOpen = [this](TDataSet *) {
        Q_Tributacao_Saida.FieldByName(QStringLiteral("BASE_CALCULO"))->SetDisplayFormat(QStringLiteral("0.00"));
        Q_Tributacao_Saida.FieldByName(QStringLiteral("ALIQUOTA"))->SetDisplayFormat(QStringLiteral("0.0000"));
        Q_Tributacao_Saida.FieldByName(QStringLiteral("IMPOSTO_DEBITADO"))->SetDisplayFormat(QStringLiteral("0.00"));
    };
    DS_Tributacao_Saida.SetDataSet(&Q_Tributacao_Saida);
    auto *tributacao = new QWidget(this);
    auto *ftr = new QFormLayout(tributacao);
    DBGrid_Tributacao = new TDBGrid(tributacao, QStringLiteral("DBGrid_Tributacao"));
    DBGrid_Tributacao->SetDataSource(&DS_Tributacao_Saida);
    DBGrid_Tributacao->SetReadOnly(true);
    const std::pair<const char *, const char *> colunasTributacao[] = {
        {"DESCRICAO_IMPOSTO", "Imposto"}, {"DESCRICAO_TRIBUTACAO", "Tributação"}, {"CODIGO_NATUREZA_OPERACAO", "Natureza Operação"},
        {"BASE_CALCULO", "Base Cálculo"}, {"ALIQUOTA", "Alíquota"}, {"IMPOSTO_DEBITADO", "Valor"}};
    for (const auto &[campo, titulo] : colunasTributacao)
        DBGrid_Tributacao->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    ftr->addRow(new TLabel(tributacao, QStringLiteral("Label_Tributacao"), QStringLiteral("&Tributação de Impostos")));
    ftr->addRow(DBGrid_Tributacao);
    b_GerarTributacao = new TSpeedButton(tributacao, QStringLiteral("b_GerarTributacao"), QStringLiteral("Gerar"));
    b_GerarTributacao->OnClick = Handler(this, &TF_Faturamento_Nota_Saida::b_GerarTributacaoClick);
    ftr->addRow(b_GerarTributacao);
    DBEdit_CodigoNatureza = new TDBEdit(tributacao, QStringLiteral("DBEdit_CodigoNatureza"));
    DBEdit_CodigoNatureza->SetDataSource(&painel->DS_Nota_Fiscal);
    DBEdit_CodigoNatureza->SetDataField(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    DBEdit_CodigoNatureza->SetReadOnly(true);
    DBEdit_DescricaoNatureza = new TDBEdit(tributacao, QStringLiteral("DBEdit_DescricaoNatureza"));
    DBEdit_DescricaoNatureza->SetDataSource(&painel->DS_Nota_Fiscal);
    DBEdit_DescricaoNatureza->SetDataField(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"));
    DBEdit_DescricaoNatureza->SetReadOnly(true);
    ftr->addRow(QStringLiteral("Natureza Operação"), DBEdit_CodigoNatureza);
    ftr->addRow(QString(), DBEdit_DescricaoNatureza);
    ClientLayout()->addWidget(tributacao);

    // Leaving freight value or rate recomputes the totals.
    DBEdit_Frete->OnExit = [this](TObject *) { Atualiza_Totais(); };
    DBEdit_AliquotaFrete->OnExit = [this](TObject *) { Atualiza_Totais(); };
}

void TF_Faturamento_Nota_Saida::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    // The invoice number, dates, order, client and category are fixed once the invoice exists.
    const bool novo = m_painel->Q_Nota_Fiscal.State() == dsInsert;
    for (TDBEdit *e : {DBEdit1, DBEdit_Emissao, DBEdit_Saida, DBEdit_Cliente, DBEdit_Categoria, DBEdit_Pedido})
        e->SetReadOnly(!novo);
    DBEdit_Categoria->SetEnabled(true);
    b_Categoria->SetEnabled(true);
    const bool frig = notas::RamoFrigorifico(
        RamoAtividadeEmpresa(m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()));
    DBEdit_Especie->SetEnabled(!frig);
    DBEdit_Serie->SetEnabled(!frig);
    numero_pedido = m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    AbreItens();
    AbreTributacao();
    AbreDescontos();
    // The condition code of the invoice's payment condition, "0" without one.
    const QVariant condicao = RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("codigo_condicao_pagamento"),
                                           QStringLiteral("sequencial_condicao_pagamento"),
                                           m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsLargeInt());
    Edit_Condicao->SetText(condicao.isNull() ? QStringLiteral("0") : condicao.toString());
    Edit_CondicaoExit(Edit_Condicao);
    DBEdit_TransportadoraExit(DBEdit_Transportadora);
    AbreTitulos();
}

// The editor's buttons and saves leave an invoice under an authorised or pending NF-e as it was
// sent: the reason is shown and the action stops (also when the NF-e went out while the editor
// was open).
void TF_Faturamento_Nota_Saida::RecusaSobNFe()
{
    notas::AvisaNFeImpedeAlteracao(m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
}

void TF_Faturamento_Nota_Saida::AbreTitulos()
{
    TQuery &n = m_painel->Q_Nota_Fiscal;
    Q_Titulos.Close();
    Q_Titulos.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
    Q_Titulos.ParamByName(QStringLiteral("PEDIDO"))->SetAsLargeInt(n.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt());
    Q_Titulos.Open();
    const bool semTitulos = Q_Titulos.IsEmpty();
    if (!semTitulos) {
        Edit_EspecieCobranca->SetText(Q_Titulos.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsString());
        Edit_Agente->SetText(Q_Titulos.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsString());
        Edit_EspecieCobrancaExit(Edit_EspecieCobranca);
        Edit_AgenteExit(Edit_Agente);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Edit_EspecieCobranca, Edit_Agente, Edit_Condicao, b_GerarTitulos,
                                                       b_EspecieCobranca, b_Agente, b_Condicao})
        w->setEnabled(semTitulos);
}

void TF_Faturamento_Nota_Saida::b_GerarTitulosClick(TObject *)
{
    RecusaSobNFe();
    auto exige = [](TEdit *e, const QString &mensagem) {
        if (e->Text().trimmed().toLongLong() == 0) {
            MessageDlg(mensagem, mtWarning, {mbOK});
            e->setFocus();
            Abort();
        }
    };
    exige(Edit_Agente, QStringLiteral("Agente de Vendas deve ser informado!"));
    exige(Edit_EspecieCobranca, QStringLiteral("Espécie de cobrança deve ser informada!"));
    if (Edit_Condicao->Text().trimmed().isEmpty() || Edit_Condicao->Text().trimmed() == QLatin1String("0")) {
        MessageDlg(QStringLiteral("Condição de Pagamento deve ser informada!"), mtWarning, {mbOK});
        Edit_Condicao->setFocus();
        Abort();
    }
    const QVariant condicao = RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("sequencial_condicao_pagamento"),
                                           QStringLiteral("codigo_condicao_pagamento"), Edit_Condicao->Text().trimmed());
    if (condicao.isNull()) {
        MessageDlg(QStringLiteral("Condição de Pagamento não cadastrada!"), mtWarning, {mbOK});
        return;
    }
    notas::GeraTitulos(m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt(),
                       Edit_Agente->Text().trimmed().toInt(), Edit_EspecieCobranca->Text().trimmed().toInt(), condicao.toInt());
    AbreTitulos();
}

void TF_Faturamento_Nota_Saida::AbreTributacao()
{
    Q_Tributacao_Saida.Close();
    Q_Tributacao_Saida.ParamByName(QStringLiteral("NOTA"))
        ->SetAsLargeInt(m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
    Q_Tributacao_Saida.Open();
}

// "Gerar": the header is saved, the package computes the tax lines, and the invoice shows the
// operation natures they came from.
void TF_Faturamento_Nota_Saida::b_GerarTributacaoClick(TObject *)
{
    RecusaSobNFe();
    TQuery &n = m_painel->Q_Nota_Fiscal;
    if (n.State() == dsEdit || n.State() == dsInsert)
        Grava();
    const qint64 nota = n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt();
    notas::Tributacao(nota);
    AbreTributacao();
    // The substitution and IPI the items now owe enter the total (written by the taxation).
    Atualiza_Totais();
    TQuery natureza;
    natureza.SQL.SetText(QStringLiteral("SELECT left(erp_ven.codigo_natureza(:NOTA), 20) AS codigo, "
                                        "left(erp_ven.descricao_natureza(:NOTA), 20) AS descricao"));
    natureza.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(nota);
    natureza.Open();
    if (n.State() != dsEdit && n.State() != dsInsert)
        n.Edit();
    n.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetValue(natureza.FieldByName(QStringLiteral("codigo"))->AsVariant());
    n.FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))->SetValue(natureza.FieldByName(QStringLiteral("descricao"))->AsVariant());
}

void TF_Faturamento_Nota_Saida::AbreDescontos()
{
    Q_Desconto_Nota.Close();
    Q_Desconto_Nota.ParamByName(QStringLiteral("NOTA"))
        ->SetAsLargeInt(m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
    Q_Desconto_Nota.Open();
}

void TF_Faturamento_Nota_Saida::b_AdicionaDescontoClick(TObject *)
{
    RecusaSobNFe();
    TQuery &n = m_painel->Q_Nota_Fiscal;
    if (n.State() == dsEdit || n.State() == dsInsert) {
        Grava();
        n.Edit();
    }
    Q_Desconto_Nota.Append();
}

void TF_Faturamento_Nota_Saida::b_ModificaDescontoClick(TObject *)
{
    RecusaSobNFe();
    if (!Q_Desconto_Nota.IsEmpty())
        Q_Desconto_Nota.Edit();
}

void TF_Faturamento_Nota_Saida::b_ExcluiDescontoClick(TObject *)
{
    RecusaSobNFe();
    if (Q_Desconto_Nota.IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    Q_Desconto_Nota.Delete();
    db->StartTransaction();
    try {
        Q_Desconto_Nota.ApplyUpdates();
        GravaTotais();
        db->Commit();
    } catch (...) {
        db->Rollback();
        Q_Desconto_Nota.CancelUpdates();
        throw;
    }
    Q_Desconto_Nota.CommitUpdates();
    Atualiza_Totais();
}

void TF_Faturamento_Nota_Saida::AbreItens()
{
    Q_Item_Saida.Close();
    Q_Item_Saida.ParamByName(QStringLiteral("NOTA"))
        ->SetAsLargeInt(m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
    Q_Item_Saida.Open();
}

namespace {
QString AuditoriaItem(TQuery &i)
{
    return QStringLiteral(" - ID Item Saida Produto: %1 - Quantidade: %2 - Peso: %3 - Total: %4")
        .arg(i.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsString(), i.FieldByName(QStringLiteral("QUANTIDADE"))->AsString(),
             i.FieldByName(QStringLiteral("PESO"))->AsString(), i.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString());
}
void Audita(const QString &texto, const QString &acao)
{
    GravaLogAuditoria(QStringLiteral("%1 - Usuário: %2 - Data: %3")
                          .arg(texto, UsuarioAtual(), FormatDateTime(QStringLiteral("dd/mm/yyyy"), DataHoraServidor())),
                      acao, QStringLiteral("F_Faturamento_Nota_Saida"));
}
bool MetodoB() { return RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_B"); }
}  // namespace

// Adding an item first saves a header that is being edited, so the invoice exists before its items.
void TF_Faturamento_Nota_Saida::b_AdicionaItemClick(TObject *)
{
    RecusaSobNFe();
    TQuery &n = m_painel->Q_Nota_Fiscal;
    Audita(QStringLiteral("(Inclusão - Itens NF) - Nota Saída: %1 - Valor Total: %2")
               .arg(n.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString(), n.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString()),
           QStringLiteral("insert"));
    if (n.State() == dsEdit || n.State() == dsInsert) {
        Grava();
        n.Edit();
    }
    F_Faturamento_Nota_Saida_Item->NovoRegistro(&Q_Item_Saida);
    AbreItens();
    Atualiza_Totais();
    if (MetodoB())
        notas::RecalculaPesoLiquido(n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
}

void TF_Faturamento_Nota_Saida::b_ModificaItemClick(TObject *)
{
    RecusaSobNFe();
    if (Q_Item_Saida.IsEmpty())
        return;
    Audita(QStringLiteral("(Alteração - Itens NF)") + AuditoriaItem(Q_Item_Saida), QStringLiteral("update"));
    F_Faturamento_Nota_Saida_Item->AlteraRegistro(&Q_Item_Saida);
    AbreItens();
    Atualiza_Totais();
}

void TF_Faturamento_Nota_Saida::b_ExcluiItemClick(TObject *)
{
    RecusaSobNFe();
    if (Q_Item_Saida.IsEmpty())
        return;
    Audita(QStringLiteral("(Exclusão - Itens NF [Antes])") + AuditoriaItem(Q_Item_Saida), QStringLiteral("delete"));
    item_saida = Q_Item_Saida.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsFloat();
    F_Faturamento_Nota_Saida_Item->ExcluiRegistro(&Q_Item_Saida);
    AbreItens();
    Atualiza_Totais();
    if (MetodoB())
        notas::RecalculaPesoLiquido(m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
}

void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterInsert(TDataSet *)
{
    auto campo = [&](const char *c) { return Q_Item_Saida.FieldByName(QString::fromLatin1(c)); };
    campo("ID_ITEM_SAIDA_PRODUTO")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_ven.sq_item_saida_produto")));
    campo("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(m_painel->Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
    campo("VALOR_UNITARIO")->SetAsFloat(0);
    campo("QUANTIDADE")->SetAsFloat(0);
    campo("DESCONTO")->SetAsFloat(0);
    campo("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("P"));
    campo("DESCRICAO_TIPO_UNIDADE")->SetAsString(QStringLiteral("Peso"));
    if (MetodoB()) {
        campo("PESO")->SetAsFloat(0);
        campo("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("U"));
    }
}

void TF_Faturamento_Nota_Saida::Q_Item_SaidaBeforePost(TDataSet *)
{
    RecusaSobNFe();
    auto campo = [&](const char *c) { return Q_Item_Saida.FieldByName(QString::fromLatin1(c)); };
    TQuery &n = m_painel->Q_Nota_Fiscal;
    TQuery produto;
    produto.SQL.SetText(QStringLiteral("SELECT sequencial_produto, sequencial_grupo_icms FROM erp_ven.produto WHERE codigo_produto = :CODIGO"));
    produto.ParamByName(QStringLiteral("CODIGO"))->SetAsString(campo("CODIGO_PRODUTO")->AsString());
    produto.Open();
    if (produto.IsEmpty()) {
        MessageDlg(QStringLiteral("Produto não cadastrado!"), mtInformation, {mbOK});
        Abort();
    }
    campo("SEQUENCIAL_PRODUTO")->SetAsLargeInt(produto.FieldByName(QStringLiteral("sequencial_produto"))->AsLargeInt());
    campo("DESCRICAO_TIPO_UNIDADE")->SetAsString(campo("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("U") ? QStringLiteral("Unidade")
                                                                                                                 : QStringLiteral("Peso"));
    if (campo("VALOR_UNITARIO_PAUTA")->IsNull()) {
        TQuery pauta;
        pauta.SQL.SetText(QStringLiteral("SELECT i.preco FROM erp_ven.item_preco i JOIN erp.config_erp c ON c.tabela_pauta = "
                                         "i.sequencial_tabela_preco WHERE i.sequencial_produto = :PRODUTO AND i.preco > 0"));
        pauta.ParamByName(QStringLiteral("PRODUTO"))->SetAsLargeInt(campo("SEQUENCIAL_PRODUTO")->AsLargeInt());
        pauta.Open();
        campo("VALOR_UNITARIO_PAUTA")->SetAsFloat(pauta.IsEmpty() ? 0 : pauta.FieldByName(QStringLiteral("preco"))->AsFloat());
    }
    if (campo("CODIGO_NATUREZA_OPERACAO")->IsNull() || campo("ALIQUOTA_ICMS")->IsNull() || campo("ALIQUOTA_REDUCAO")->IsNull()) {
        TQuery g;
        g.SQL.SetText(QStringLiteral(
            "SELECT g.codigo_natureza_operacao, coalesce(g.aliquota_icms, 0) AS aliquota_icms, coalesce(g.aliquota_reducao, 0) AS aliquota_reducao"
            " FROM erp_ven.item_grupo_icms g, erp_fin.cliente c, erp_mat.estado e"
            " WHERE g.sequencial_grupo_icms = :GRUPO AND g.sequencial_categoria_pedido = :CATEGORIA"
            " AND c.codigo_cliente = :CLIENTE AND e.uf = c.uf AND g.codigo_regiao_uf = e.codigo_regiao_uf"));
        g.ParamByName(QStringLiteral("GRUPO"))->SetAsLargeInt(produto.FieldByName(QStringLiteral("sequencial_grupo_icms"))->AsLargeInt());
        g.ParamByName(QStringLiteral("CATEGORIA"))->SetAsLargeInt(n.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsLargeInt());
        g.ParamByName(QStringLiteral("CLIENTE"))->SetAsLargeInt(n.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt());
        g.Open();
        if (g.IsEmpty()) {
            MessageDlg(QStringLiteral("Grupo Icms não encontrado para o produto!"), mtInformation, {mbOK});
            Abort();
        }
        campo("CODIGO_NATUREZA_OPERACAO")->SetValue(g.FieldByName(QStringLiteral("codigo_natureza_operacao"))->AsVariant());
        campo("ALIQUOTA_ICMS")->SetAsFloat(g.FieldByName(QStringLiteral("aliquota_icms"))->AsFloat());
        campo("ALIQUOTA_REDUCAO")->SetAsFloat(g.FieldByName(QStringLiteral("aliquota_reducao"))->AsFloat());
    }
}

// The batches distributed to a deleted item of a meat-packing invoice on a distributing load list are freed.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterDelete(TDataSet *)
{
    TQuery &n = m_painel->Q_Nota_Fiscal;
    if (!notas::RamoFrigorifico(RamoAtividadeEmpresa(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt())))
        return;
    TQuery r;
    r.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_ven.romaneio WHERE sequencial_romaneio = :R AND (coalesce(marchant, 0) > 0 OR distribuir = 'C')"));
    r.ParamByName(QStringLiteral("R"))->SetAsLargeInt(n.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt());
    r.Open();
    if (r.IsEmpty())
        return;
    TQuery u;
    u.SQL.SetText(QStringLiteral("UPDATE erp_ven.item_pedido_lote SET distribuido = 0, id_item_saida_produto = NULL "
                                 "WHERE id_item_saida_produto = :ITEM AND distribuido = 1"));
    u.ParamByName(QStringLiteral("ITEM"))->SetAsLargeInt(qint64(item_saida));
    u.ExecSQL();
}

// The freight the invoice charges of the one its header holds: a meat-packing invoice only for a
// category with a fixed freight value, any other but under METODO_D.
Currency TF_Faturamento_Nota_Saida::FreteCobrado(Currency frete, bool frig) const
{
    TQuery &n = m_painel->Q_Nota_Fiscal;
    if (frig) {
        if (RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"), QStringLiteral("frete_valor_fixo"),
                         QStringLiteral("sequencial_categoria_pedido"),
                         n.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsLargeInt())
                .toInt() != 1)
            return Currency();
    } else if (RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_D")) {
        return Currency();
    }
    return frete;
}

// The discounts the invoice's total takes off: special discounts ('ES') do not lower the total of
// meat-packing invoices.
static const char *const kDescontosCobrados =
    "coalesce((SELECT sum(d.valor) FROM erp_mat.nota_saida_desconto d WHERE d.sequencial_nota_saida = :NOTA"
    " AND (:FRIG = 0 OR d.tipo <> 'ES')), 0)";

void TF_Faturamento_Nota_Saida::GravaTotais()
{
    TQuery &n = m_painel->Q_Nota_Fiscal;
    const qint64 nota = n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt();
    if (!notas::NFeImpedeAlteracao(nota).isEmpty())
        return;
    const bool frig = notas::RamoFrigorifico(RamoAtividadeEmpresa(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()));
    // Items added or changed keep their value: base × (unit price − unit price × discount / 100)
    // in cents, as the invoice's NF-e reads it.
    TQuery valores;
    valores.SQL.SetText(QStringLiteral("UPDATE erp_ven.item_saida_produto i SET valor_total = erp_ven.valor_item_saida(i)"
                                       " WHERE i.sequencial_nota_saida = :NOTA AND i.valor_total IS NULL"));
    valores.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(nota);
    valores.ExecSQL();
    TQuery cabecalho;
    cabecalho.SQL.SetText(QStringLiteral("SELECT frete FROM erp_mat.nota_saida WHERE sequencial_nota_saida = :NOTA"));
    cabecalho.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(nota);
    cabecalho.Open();
    if (cabecalho.IsEmpty())
        return;
    TQuery total;
    total.SQL.SetText(QStringLiteral("SELECT erp_ven.pkg_nota_saida__totaliza(CAST(:NOTA AS bigint), CAST(:FRETE AS numeric), %1)")
                          .arg(QLatin1String(kDescontosCobrados)));
    total.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(nota);
    total.ParamByName(QStringLiteral("FRETE"))
        ->SetAsCurrency(FreteCobrado(cabecalho.FieldByName(QStringLiteral("frete"))->AsCurrency(), frig));
    total.ParamByName(QStringLiteral("FRIG"))->SetAsInteger(frig ? 1 : 0);
    total.ExecSQL();
}

// Shown only: what is stored changes with the saves (GravaTotais), never while the clerk looks at
// the screen.
void TF_Faturamento_Nota_Saida::Atualiza_Totais()
{
    TQuery &n = m_painel->Q_Nota_Fiscal;
    const qint64 nota = n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt();
    const bool frig = notas::RamoFrigorifico(RamoAtividadeEmpresa(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()));
    const Currency frete = FreteCobrado(n.FieldByName(QStringLiteral("FRETE"))->AsCurrency(), frig);
    TQuery t;
    // The total is the one the NF-e adds up: the products less the discounts, plus the items'
    // substitution and IPI and the freight charged.
    t.SQL.SetText(QStringLiteral(
        "SELECT coalesce((SELECT sum(erp_ven.valor_item_saida(i))"
        "   FROM erp_ven.item_saida_produto i WHERE i.sequencial_nota_saida = :NOTA), 0) AS total_produtos,"
        " %1 AS total_descontos,"
        " erp_ven.pkg_nota_saida__total(CAST(:NOTA AS bigint), CAST(:FRETE AS numeric), %1) AS total,"
        " coalesce((SELECT sum(quantidade) FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = :NOTA), 0) AS volumes")
                      .arg(QLatin1String(kDescontosCobrados)));
    t.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(nota);
    t.ParamByName(QStringLiteral("FRIG"))->SetAsInteger(frig ? 1 : 0);
    t.ParamByName(QStringLiteral("FRETE"))->SetAsCurrency(frete);
    t.Open();
    const Currency produtos = t.FieldByName(QStringLiteral("total_produtos"))->AsCurrency();
    const Currency descontos = t.FieldByName(QStringLiteral("total_descontos"))->AsCurrency();
    if (n.State() != dsEdit && n.State() != dsInsert)
        n.Edit();
    // An invoice without items is worth its freight less its discounts.
    n.FieldByName(QStringLiteral("VALOR_TOTAL"))
        ->SetAsCurrency(t.FieldByName(QStringLiteral("total"))->IsNull() ? produtos - descontos + frete
                                                                          : t.FieldByName(QStringLiteral("total"))->AsCurrency());
    n.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetAsCurrency(produtos);
    n.FieldByName(QStringLiteral("QUANTIDADE_VOLUMES"))->SetAsFloat(t.FieldByName(QStringLiteral("volumes"))->AsFloat());
}

void TF_Faturamento_Nota_Saida::FormClose(TObject *Sender, TCloseAction &Action)
{
    TF_DetailGrid2::FormClose(Sender, Action);
    m_painel->novo_registro = 0;
    m_painel->Q_Total.Close();
    m_painel->Q_Total.ParamByName(QStringLiteral("romaneio"))->SetAsLargeInt(m_painel->RomaneioAtual());
    m_painel->Q_Total.Open();
    m_painel->L_Valor_Total->SetCaption(FormatFloat(
        QStringLiteral("###,###,##0.00"), m_painel->Q_Total.FieldByName(QStringLiteral("valor_total"))->AsFloat()));
}

// ---- item form -----------------------------------------------------------------------------------

TF_Faturamento_Nota_Saida_Item::TF_Faturamento_Nota_Saida_Item(QObject *AOwner, TF_Faturamento_Nota_Saida *detalhe)
    : TF_DetailGrid2(AOwner), m_detalhe(detalhe)
{
    SetName(QStringLiteral("F_Faturamento_Nota_Saida_Item"));
    SetCaption(QStringLiteral("Detalhes Item"));
    auto *corpo = new QWidget(this);
    auto *f = new QFormLayout(corpo);
    auto edita = [&](TDBEdit *&e, const char *nome, const char *campo, const char *rotulo) {
        e = new TDBEdit(corpo, QString::fromLatin1(nome));
        e->SetDataSource(&detalhe->DS_Item_Saida);
        e->SetDataField(QString::fromLatin1(campo));
        f->addRow(QString::fromUtf8(rotulo), e);
    };
    edita(DBEdit_Produto, "DBEdit_Produto", "CODIGO_PRODUTO", "Produto");
    edita(DBEdit_Quantidade, "DBEdit_Quantidade", "QUANTIDADE", "Quantidade");
    edita(DBEdit_ValorUnitario, "DBEdit_ValorUnitario", "VALOR_UNITARIO", "Valor Unitário");
    edita(DBEdit_Desconto, "DBEdit_Desconto", "DESCONTO", "Desconto");
    edita(DBEdit_Peso, "DBEdit_Peso", "PESO", "Peso");
    edita(DBEdit_Unidade, "DBEdit_Unidade", "TIPO_UNIDADE_MEDIDA", "Unidade (P/U)");
    ClientLayout()->addWidget(corpo);
    FirstTabField = DBEdit_Produto;

    Q_Item_Lote.SQL.SetText(QStringLiteral("SELECT id_item_saida_produto_lote, id_item_saida_produto, id_lote, peso, numero_caixa, "
                                           "data_producao FROM erp_ven.item_saida_produto_lote WHERE id_item_saida_produto = :ITEM "
                                           "ORDER BY id_item_saida_produto_lote"));
    DS_Item_Lote.SetDataSet(&Q_Item_Lote);
    DBGrid_Pesagens = new TDBGrid(this, QStringLiteral("DBGrid_Pesagens"));
    DBGrid_Pesagens->SetDataSource(&DS_Item_Lote);
    DBGrid_Pesagens->SetReadOnly(true);
    DBGrid_Pesagens->AddColumn(QStringLiteral("ID_LOTE"), QStringLiteral("Lote"));
    DBGrid_Pesagens->AddColumn(QStringLiteral("PESO"), QStringLiteral("Peso"));
    ClientLayout()->addWidget(DBGrid_Pesagens, 1);
    auto *barra = new QWidget(this);
    auto *h = new QHBoxLayout(barra);
    b_AdicionaPesagem = new TSpeedButton(barra, QStringLiteral("b_AdicionaPesagem"), QStringLiteral("Adiciona"));
    b_ExcluiPesagem = new TSpeedButton(barra, QStringLiteral("b_ExcluiPesagem"), QStringLiteral("Exclui"));
    b_AdicionaPesagem->OnClick = Handler(this, &TF_Faturamento_Nota_Saida_Item::b_AdicionaPesagemClick);
    b_ExcluiPesagem->OnClick = Handler(this, &TF_Faturamento_Nota_Saida_Item::b_ExcluiPesagemClick);
    h->addWidget(b_AdicionaPesagem);
    h->addWidget(b_ExcluiPesagem);
    ClientLayout()->addWidget(barra);
}

void TF_Faturamento_Nota_Saida_Item::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    const bool novo = m_detalhe->Q_Item_Saida.State() == dsInsert;
    DBEdit_Produto->SetReadOnly(!novo);  // an existing item keeps its product
    AbrePesagens();
}

void TF_Faturamento_Nota_Saida_Item::AbrePesagens()
{
    Q_Item_Lote.Close();
    Q_Item_Lote.ParamByName(QStringLiteral("ITEM"))
        ->SetAsLargeInt(m_detalhe->Q_Item_Saida.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsLargeInt());
    Q_Item_Lote.Open();
}

void TF_Faturamento_Nota_Saida_Item::b_AdicionaPesagemClick(TObject *)
{
    m_detalhe->RecusaSobNFe();
    TQuery &item = m_detalhe->Q_Item_Saida;
    if (item.State() == dsEdit || item.State() == dsInsert) {
        Grava();
        item.Edit();
    }
    QString texto;
    if (!InputQuery(QStringLiteral("Pesagens"), QStringLiteral("Peso"), texto))
        return;
    bool ok = false;
    const double peso = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) {
        MessageDlg(QStringLiteral("Peso inválido!"), mtWarning, {mbOK});
        Abort();
    }
    notas::GravaPesagem(item.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsLargeInt(), 0, peso);
    AbrePesagens();
    AtualizaPesoNota();
}

// The invoice being edited shows the net weight stored for it (recomputed from the weighings).
void TF_Faturamento_Nota_Saida_Item::AtualizaPesoNota()
{
    TQuery &n = m_detalhe->Painel()->Q_Nota_Fiscal;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT peso_liquido, peso_bruto FROM erp_mat.nota_saida WHERE sequencial_nota_saida = :NOTA"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
    q.Open();
    if (q.IsEmpty())
        return;
    if (n.State() != dsEdit && n.State() != dsInsert)
        n.Edit();
    n.FieldByName(QStringLiteral("PESO_LIQUIDO"))->SetValue(q.FieldByName(QStringLiteral("peso_liquido"))->AsVariant());
    n.FieldByName(QStringLiteral("PESO_BRUTO"))->SetValue(q.FieldByName(QStringLiteral("peso_bruto"))->AsVariant());
}

void TF_Faturamento_Nota_Saida_Item::b_ExcluiPesagemClick(TObject *)
{
    m_detalhe->RecusaSobNFe();
    if (Q_Item_Lote.IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    notas::ExcluiPesagem(Q_Item_Lote.FieldByName(QStringLiteral("id_item_saida_produto_lote"))->AsLargeInt());
    AbrePesagens();
    AtualizaPesoNota();
}

void TF_Faturamento_Nota_Saida_Item::Verifica_Pesagens()
{
    TQuery &item = m_detalhe->Q_Item_Saida;
    const QString erro = notas::VerificaPesagens(item.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsLargeInt(),
                                                 item.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == QLatin1String("U"),
                                                 item.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat());
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtError, {mbOK});
        if (item.State() == dsBrowse)
            item.Edit();
        Abort();
    }
}

void TF_Faturamento_Nota_Saida_Item::FormClose(TObject *Sender, TCloseAction &Action)
{
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == caNone)
        return;
    if (RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C")) {
        try {
            Verifica_Pesagens();
        } catch (const EAbort &) {
            Action = caNone;
            return;
        }
    }
}
