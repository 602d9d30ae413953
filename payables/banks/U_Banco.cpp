#include "U_Banco.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "CodBarPagamento.h"
#include "U_ERP_Consultas.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"

#include <QBoxLayout>
#include <tuple>
#include <QFormLayout>
#include <QRegularExpressionValidator>

namespace {

QVariant Primeiro(const QString &sql, const QList<std::pair<QString, QVariant>> &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : params)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant();
}

TDBEdit *Campo(QWidget *pai, QFormLayout *form, TDataSource *ds, const char *nome, const char *campo, const char *rotulo)
{
    auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
    e->SetDataSource(ds);
    e->SetDataField(QString::fromLatin1(campo));
    form->addRow(QString::fromUtf8(rotulo), e);
    return e;
}

TSpeedButton *Botao(QWidget *pai, QBoxLayout *layout, const char *nome, const char *titulo)
{
    auto *b = new TSpeedButton(pai, QString::fromLatin1(nome));
    b->SetCaption(QString::fromUtf8(titulo));
    layout->addWidget(b);
    return b;
}

const char *kColunasBanco =
    "codigo_banco, nome, home_page, banco_correspondente, remessa_pagamento_eletronico, retorno_pagamento_eletronico, "
    "leiaute_pagfor, codigo_ispb, versao_leiaute_arquivo_pagfor, densidade_gravacao_pagfor, "
    "numero_inicial_remessa_pagfor, quantidade_linhas, largura, impressao_oitavos, digito_impressora_cheque, "
    "quantidade_cheques, linha_valor, coluna_valor, linha_extenso1, coluna_extenso1, linha_extenso2, coluna_extenso2, "
    "linha_nominal, coluna_nominal, linha_data, coluna_data, linha_ano, coluna_ano, ano_quantidade_casas, "
    "linha_vencimento, coluna_vencimento, descricao_vencimento, coluna_valor_cheque2, coluna_extenso1_cheque2, "
    "coluna_extenso2_cheque2, coluna_nominal_cheque2, coluna_data_cheque2, coluna_ano_cheque2, coluna_valor_cheque3, "
    "coluna_extenso1_cheque3, coluna_extenso2_cheque3, coluna_nominal_cheque3, coluna_data_cheque3, "
    "coluna_ano_cheque3, tipo_numeracao_boleto, numero_documento_boleto, taxa, endereco, cidade, cep, "
    "sequencial_conta_corrente";

QStringList ColunasBanco()
{
    QStringList c;
    for (const QString &s : QString::fromLatin1(kColunasBanco).split(','))
        c << s.trimmed();
    return c;
}

}  // namespace

// ---- bar-code field names -----------------------------------------------------------------------

const QStringList &CamposModalidadePermitidos()
{
    static const QStringList campos = {
        "MODALIDADE_PAGAMENTO", "FINALIDADE_DOC", "TIPO_DOCUMENTO", "COMP_TIPO_SERVICO", "CODIGO_COMPENSACAO",
        "TIPO_CONTA", "CODIGO_BANCO_FORNECEDOR", "CODIGO_ISPB", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
        "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE", "CODIGO_BARRA", "LINHA_DIGITAVEL", "CAMPO_LIVRE", "CARTEIRA",
        "NOSSO_NUMERO", "FATOR_VENCIMENTO", "DIGITO_CODIGO_BARRA", "CODIGO_INDICE", "MOEDA", "VALOR_DOCUMENTO",
        "DATA_VENCIMENTO_BOLETO", "CODIGO_RASTREAMENTO", "RAZAO_SOCIAL_SACADOR", "TIPO_PESSOA_SACADOR",
        "CNPJ_CPF_SACADOR", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "CODIGO_RECEITA_TRIBUTO",
        "NUMERO_REFERENCIA_TRIBUTO", "EXERCICIO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_OUTRAS_ENTIDADES",
        "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "TIPO_CHAVE", "CHAVE_PIX", "INFORMACAO_PIX"};
    return campos;
}

bool NomeCampoModalidadeValido(const QString &nome)
{
    const QString n = nome.trimmed().toUpper();
    if (!CamposModalidadePermitidos().contains(n))
        return false;
    try {
        return !Primeiro(QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = 'erp_fin' "
                                        "AND table_name = 'titulo_pagar_modalidade' AND upper(column_name) = :NOME"),
                         {{"NOME", n}}).isNull();
    } catch (const Exception &) {
        return false;
    }
}

qint64 CopiaTipoCodBar(qint64 idTipoCodBar, qint64 bancoDestino)
{
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    db->StartTransaction();
    try {
        qint64 novo = 0;
        if (!Primeiro(QStringLiteral("SELECT 1 FROM erp_fin.tipo_codbar WHERE id_tipo_codbar = :ID"),
                      {{"ID", idTipoCodBar}}).isNull()) {
            novo = ProximoSequencial(QStringLiteral("erp_fin.sq_tipo_codbar"));
            TQuery q;
            q.SQL.SetText(QStringLiteral("/*PRG #3564*/ INSERT INTO erp_fin.tipo_codbar (id_tipo_codbar, codigo_banco, "
                                         "descricao) SELECT :NOVO, :BANCO, descricao FROM erp_fin.tipo_codbar "
                                         "WHERE id_tipo_codbar = :ID"));
            q.ParamByName("NOVO")->SetAsLargeInt(novo);
            q.ParamByName("BANCO")->SetAsLargeInt(bancoDestino);
            q.ParamByName("ID")->SetAsLargeInt(idTipoCodBar);
            q.ExecSQL();
            TQuery c;
            c.SQL.SetText(QStringLiteral(
                "/*PRG #3564*/ INSERT INTO erp_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, codigo_banco, "
                "ordem, descricao, nome_campo, posicao, tamanho, tipo) SELECT nextval('erp_fin.sq_config_boleto'), :NOVO, "
                ":BANCO, ordem, descricao, nome_campo, posicao, tamanho, tipo FROM erp_fin.config_boleto "
                "WHERE id_tipo_codbar = :ID ORDER BY tipo, ordem"));
            c.ParamByName("NOVO")->SetAsLargeInt(novo);
            c.ParamByName("BANCO")->SetAsLargeInt(bancoDestino);
            c.ParamByName("ID")->SetAsLargeInt(idTipoCodBar);
            c.ExecSQL();
        }
        db->Commit();
        return novo;
    } catch (...) {
        db->Rollback();
        throw;
    }
}

// ---- TF_Banco -----------------------------------------------------------------------------------

TF_Banco::TF_Banco(QObject *AOwner) : TF_EntryGrid2(AOwner)
{
    SetName(QStringLiteral("F_Banco"));
    SetCaption(QStringLiteral("Banco"));
    Q_Banco.SetName(QStringLiteral("Q_Banco"));
    Q_Banco.SQL.SetText(QStringLiteral("SELECT * FROM (/*PRG# 3466*/ SELECT B.*, C.NUMERO_CONTA, C.DESCRICAO AS "
                                       "NOME_CONTA_CORRENTE FROM erp_fin.banco B LEFT JOIN erp_fin.conta_corrente C ON "
                                       "C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE ORDER BY B.CODIGO_BANCO) X"));
    Q_Banco.SetCachedUpdates(true);
    const QStringList colunas = ColunasBanco();
    QStringList params, sets;
    for (const QString &c : colunas) {
        const QString p = c == "numero_inicial_remessa_pagfor"
                              ? QStringLiteral("coalesce(:%1, 1)").arg(c.toUpper())
                              : QStringLiteral(":%1").arg(c.toUpper());
        params << p;
        sets << QStringLiteral("%1 = %2").arg(c, p);
    }
    UpdateBanco.InsertSQL.SetText(
        QStringLiteral("INSERT INTO erp_fin.banco (%1) VALUES (%2)").arg(colunas.join(", "), params.join(", ")));
    UpdateBanco.ModifySQL.SetText(QStringLiteral("UPDATE erp_fin.banco SET %1 WHERE codigo_banco = :OLD_CODIGO_BANCO")
                                      .arg(sets.join(", ")));
    UpdateBanco.DeleteSQL.SetText(QStringLiteral("DELETE FROM erp_fin.banco WHERE codigo_banco = :OLD_CODIGO_BANCO"));
    Q_Banco.SetUpdateObject(&UpdateBanco);
    DS_Banco.SetDataSet(&Q_Banco);
    Q_Banco.AfterInsert = [this](TDataSet *d) { Q_BancoAfterInsert(d); };
    Q_Banco.BeforePost = [this](TDataSet *d) { Q_BancoBeforePost(d); };

    // Escape closes the list, as it closes the other windows (the menu's "Sair" keeps Alt+F4).
    TMenuItem *esc = PopupMenu1->Add(QStringLiteral("SairEsc1"), {}, TextToShortCut(QStringLiteral("Esc")));
    esc->SetVisible(false);
    esc->OnClick = [this](TObject *) { B_Sair->Click(); };
    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_Banco);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"));
    DBGrid1->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
    DBGrid1->AddColumn(QStringLiteral("HOME_PAGE"), QStringLiteral("Home Page"));
    DBGrid1->OnTitleClick = [this](TColumn *c) { OnCliqueTitulo(c); };
    DBGrid1->OnDblClick = [this](TObject *s) { B_AlteraClick(s); };
    ClientLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    B_Print->SetEnabled(true);
    B_Novo->OnClick = [this](TObject *s) { B_NovoClick(s); };
    F_Banco_Detalhe = CreateForm<TF_Banco_Detalhe>(this, this);
}

TF_Banco::~TF_Banco()
{
    DBGrid1->SetDataSource(nullptr);
    if (F_Banco_Detalhe)
        F_Banco_Detalhe->Free();
}

void TF_Banco::FormCreate(TObject *Sender)
{
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = &Q_Banco;
}

void TF_Banco::B_NovoClick(TObject *)
{
    F_Banco_Detalhe->NovoRegistro(&Q_Banco);
}

void TF_Banco::B_AlteraClick(TObject *Sender)
{
    TF_EntryGrid2::B_AlteraClick(Sender);
    if (!Q_Banco.IsEmpty())
        F_Banco_Detalhe->AlteraRegistro(&Q_Banco);
}

void TF_Banco::B_ExcluiClick(TObject *Sender)
{
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (!Q_Banco.IsEmpty())
        F_Banco_Detalhe->ExcluiRegistro(&Q_Banco);
}

void TF_Banco::Q_BancoAfterInsert(TDataSet *DataSet)
{
    auto F = [DataSet](const QString &n) { return DataSet->FieldByName(n); };
    F("BANCO_CORRESPONDENTE")->SetAsInteger(0);
    F("TIPO_NUMERACAO_BOLETO")->SetAsString(QStringLiteral("B"));
    F("NUMERO_DOCUMENTO_BOLETO")->SetAsString(QStringLiteral("T"));
    for (const QString &c : ColunasBanco())
        if ((c.startsWith("coluna_") || c.startsWith("linha_")) && !c.endsWith("vencimento"))
            F(c)->SetAsInteger(0);
    for (const char *c : {"impressao_oitavos", "quantidade_cheques", "largura", "quantidade_linhas"})
        F(QString::fromLatin1(c))->SetAsInteger(0);
    F("ANO_QUANTIDADE_CASAS")->SetAsInteger(4);
    F("DESCRICAO_VENCIMENTO")->SetAsString(QStringLiteral("BOM PARA "));
    F("LEIAUTE_PAGFOR")->SetAsString(QStringLiteral("CNAB 240"));
    F("NUMERO_INICIAL_REMESSA_PAGFOR")->SetAsInteger(1);
}

void TF_Banco::Q_BancoBeforePost(TDataSet *DataSet)
{
    TField *n = DataSet->FieldByName(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"));
    if (n->IsNull() || n->AsInteger() < 1)
        n->SetAsInteger(1);
}

// ---- TF_Banco_Detalhe ---------------------------------------------------------------------------

TF_Banco_Detalhe::TF_Banco_Detalhe(QObject *AOwner, TF_Banco *lista) : TF_DetailGrid2(AOwner), Lista(lista)
{
    SetName(QStringLiteral("F_Banco_Detalhe"));
    SetCaption(QStringLiteral("Detalhes do Banco"));
    TDataSource *ds = &lista->DS_Banco;
    auto *topo = new QFormLayout;
    DBEdit1 = Campo(this, topo, ds, "DBEdit1", "CODIGO_BANCO", "Banco");
    DBEdit_Nome = Campo(this, topo, ds, "DBEdit_Nome", "NOME", "Nome");
    DBEdit_Nome->setMaxLength(40);
    DBEdit_HomePage = Campo(this, topo, ds, "DBEdit_HomePage", "HOME_PAGE", "Página Web");
    DBCheck_Correspondente = new TDBCheckBox(this, QStringLiteral("DBCheck_Correspondente"));
    DBCheck_Correspondente->SetCaption(QStringLiteral("Banco Correspondente"));
    DBCheck_Correspondente->SetDataSource(ds);
    DBCheck_Correspondente->SetDataField(QStringLiteral("BANCO_CORRESPONDENTE"));
    DBCheck_Correspondente->SetValueChecked(QStringLiteral("1"));
    DBCheck_Correspondente->SetValueUnchecked(QStringLiteral("0"));
    topo->addRow(DBCheck_Correspondente);
    ClientLayout()->addLayout(topo);
    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    ClientLayout()->addWidget(PageControl1, 1);

    TS_PagamentoEletronico = new TTabSheet(PageControl1, QStringLiteral("TS_PagamentoEletronico"),
                                           QStringLiteral("Pagamento Eletrônico"));
    auto *pe = new QFormLayout(TS_PagamentoEletronico);
    DBEdit_Remessa = Campo(TS_PagamentoEletronico, pe, ds, "DBEdit_Remessa", "REMESSA_PAGAMENTO_ELETRONICO", "Gera Remessa");
    DBEdit_Retorno = Campo(TS_PagamentoEletronico, pe, ds, "DBEdit_Retorno", "RETORNO_PAGAMENTO_ELETRONICO", "Processa Retorno");
    DBCombo_Leiaute = new TDBComboBox(TS_PagamentoEletronico, QStringLiteral("DBCombo_Leiaute"));
    for (const char *l : {"CNAB 240", "CNAB 320", "CNAB 400", "CNAB 500", "CNAB 600"})
        DBCombo_Leiaute->Items->Add(QString::fromLatin1(l));
    DBCombo_Leiaute->SetDataSource(ds);
    DBCombo_Leiaute->SetDataField(QStringLiteral("LEIAUTE_PAGFOR"));
    pe->addRow(QStringLiteral("Leiaute"), DBCombo_Leiaute);
    edtCodigoISPB = Campo(TS_PagamentoEletronico, pe, ds, "edtCodigoISPB", "CODIGO_ISPB", "ISPB");
    edtCodigoISPB->setMaxLength(8);
    edtCodigoISPB->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), edtCodigoISPB));
    DBEdit_Versao = Campo(TS_PagamentoEletronico, pe, ds, "DBEdit_Versao", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "Versão Layout Arquivo");
    DBEdit_Versao->setMaxLength(3);
    DBEdit_Densidade = Campo(TS_PagamentoEletronico, pe, ds, "DBEdit_Densidade", "DENSIDADE_GRAVACAO_PAGFOR",
                             "Densidade Gravação Remessa");
    DBEdit_Densidade->setMaxLength(5);
    DBEdit_NumeroInicial = Campo(TS_PagamentoEletronico, pe, ds, "DBEdit_NumeroInicial", "NUMERO_INICIAL_REMESSA_PAGFOR",
                                 "Número Inícial Remessa");
    DBEdit_NumeroInicial->setMaxLength(5);

    TS_Cheque = new TTabSheet(PageControl1, QStringLiteral("TS_Cheque"), QStringLiteral("Cheque"));
    auto *ch = new QVBoxLayout(TS_Cheque);
    auto *desenho = new TGroupBox(TS_Cheque, QStringLiteral("GB_Cheque"));
    auto *dl = new QVBoxLayout(desenho);
    b_valor = Botao(desenho, dl, "b_valor", "&R$ 1.234,78");
    auto *pague = new TLabel(desenho, QStringLiteral("L_Pague"));
    pague->SetCaption(QStringLiteral("Pague por este cheque"));
    dl->addWidget(pague);
    b_extenso1 = Botao(desenho, dl, "b_extenso1", "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e ");
    b_extenso2 = Botao(desenho, dl, "b_extenso2", "&Oito Centavos)***********************************");
    auto *nominal = new TLabel(desenho, QStringLiteral("L_Nominal"));
    nominal->SetCaption(QStringLiteral("Nominal a"));
    dl->addWidget(nominal);
    b_nominal = Botao(desenho, dl, "b_nominal", "No&me da Empresa");
    b_cidade = Botao(desenho, dl, "b_cidade", "C&idade, Dia de Mês ");
    b_ano = Botao(desenho, dl, "b_ano", "&Ano");
    btVencimento = Botao(desenho, dl, "btVencimento", "&Vencimento");
    auto *assinatura = new TLabel(desenho, QStringLiteral("L_Assinatura"));
    assinatura->SetCaption(QStringLiteral("______________________________\nAssinatura"));
    dl->addWidget(assinatura);
    ch->addWidget(desenho);
    auto *painel = new QFormLayout;
    DBEdit_QuantidadeLinhas = Campo(TS_Cheque, painel, ds, "DBEdit_QuantidadeLinhas", "QUANTIDADE_LINHAS", "Quantidade Linhas");
    DBEdit_Largura = Campo(TS_Cheque, painel, ds, "DBEdit_Largura", "LARGURA", "Largura");
    DBEdit_DigitoImpressora = Campo(TS_Cheque, painel, ds, "DBEdit_DigitoImpressora", "DIGITO_IMPRESSORA_CHEQUE",
                                    "Digito Impressora");
    DBEdit_DigitoImpressora->setMaxLength(2);
    DBEdit_QuantidadeCheques = Campo(TS_Cheque, painel, ds, "DBEdit_QuantidadeCheques", "QUANTIDADE_CHEQUES",
                                     "Quantidade Cheques");
    ch->addLayout(painel);
    for (TSpeedButton *b : {b_valor, b_extenso1, b_extenso2, b_nominal, b_cidade, b_ano, btVencimento})
        b->OnClick = [this](TObject *s) { ChequeClick(s); };

    TS_TipoCodBar = new TTabSheet(PageControl1, QStringLiteral("TS_TipoCodBar"), QStringLiteral("Tipos de Códigos de Barra"));
    auto *tc = new QVBoxLayout(TS_TipoCodBar);
    Q_TipoCodBar.SQL.SetText(QStringLiteral("SELECT --PRG# 3467\n id_tipo_codbar, codigo_banco, descricao, codigo_barra_padrao "
                                            "FROM erp_fin.tipo_codbar WHERE codigo_banco = :CODIGO_BANCO ORDER BY id_tipo_codbar"));
    Q_TipoCodBar.SetCachedUpdates(true);
    UpdateTipoCodBar.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, codigo_barra_padrao) "
        "VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO, :CODIGO_BARRA_PADRAO)"));
    UpdateTipoCodBar.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_fin.tipo_codbar SET id_tipo_codbar = :ID_TIPO_CODBAR, codigo_banco = :CODIGO_BANCO, "
        "descricao = :DESCRICAO, codigo_barra_padrao = :CODIGO_BARRA_PADRAO WHERE id_tipo_codbar = :OLD_ID_TIPO_CODBAR"));
    UpdateTipoCodBar.DeleteSQL.SetText(QStringLiteral("DELETE FROM erp_fin.tipo_codbar WHERE id_tipo_codbar = :OLD_ID_TIPO_CODBAR"));
    Q_TipoCodBar.SetUpdateObject(&UpdateTipoCodBar);
    DS_TipoCodBar.SetDataSet(&Q_TipoCodBar);
    Q_TipoCodBar.AfterInsert = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fin.sq_tipo_codbar")));
        d->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetAsLargeInt(
            Lista->Q_Banco.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsLargeInt());
        d->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"))->SetAsInteger(0);
    };
    Q_TipoCodBar.BeforePost = [this](TDataSet *d) {
        const bool padrao = d->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"))->AsInteger() == 1;
        if (padrao && ExisteOutroTipoCodBarPadrao(d->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsLargeInt(),
                                                  d->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsLargeInt())) {
            MessageDlg(QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."),
                       mtInformation, {mbOK});
            Abort();
        }
    };
    DBGrid_TipoCodBar = new TDBGrid(TS_TipoCodBar, QStringLiteral("DBGrid_TipoCodBar"));
    DBGrid_TipoCodBar->SetDataSource(&DS_TipoCodBar);
    DBGrid_TipoCodBar->SetReadOnly(true);
    DBGrid_TipoCodBar->AddColumn(QStringLiteral("ID_TIPO_CODBAR"), QStringLiteral("Código"));
    DBGrid_TipoCodBar->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    DBGrid_TipoCodBar->OnGetCellColors = [this](TObject *, int row, TColumn *, TColor &, TColor &font) {
        if (DBGrid_TipoCodBar->ValueAt(row, QStringLiteral("CODIGO_BARRA_PADRAO")).toInt() == 1)
            font = clBlue;
    };
    DBGrid_TipoCodBar->OnDblClick = [this](TObject *s) { bt_ModificaTpCodBarClick(s); };
    tc->addWidget(DBGrid_TipoCodBar, 1);
    auto *legenda = new TLabel(TS_TipoCodBar, QStringLiteral("L_Legenda"));
    legenda->SetCaption(QStringLiteral("Código de Barra Padrão"));
    tc->addWidget(legenda);
    auto *botoes = new QHBoxLayout;
    bt_AdicionaTpCodBar = Botao(TS_TipoCodBar, botoes, "bt_AdicionaTpCodBar", "Adiciona");
    bt_ModificaTpCodBar = Botao(TS_TipoCodBar, botoes, "bt_ModificaTpCodBar", "Modifica");
    bt_ExcluirTpCodBar = Botao(TS_TipoCodBar, botoes, "bt_ExcluirTpCodBar", "Exclui");
    b_copiaTpCodBar = Botao(TS_TipoCodBar, botoes, "b_copiaTpCodBar", "&Copia");
    tc->addLayout(botoes);
    bt_AdicionaTpCodBar->OnClick = [this](TObject *s) { bt_AdicionaTpCodBarClick(s); };
    bt_ModificaTpCodBar->OnClick = [this](TObject *s) { bt_ModificaTpCodBarClick(s); };
    bt_ExcluirTpCodBar->OnClick = [this](TObject *s) { bt_ExcluirTpCodBarClick(s); };
    b_copiaTpCodBar->OnClick = [this](TObject *s) { b_copiaTpCodBarClick(s); };

    TS_Extrato = new TTabSheet(PageControl1, QStringLiteral("TS_Extrato"), QStringLiteral("Extrato Bancário"));
    auto *ex = new QVBoxLayout(TS_Extrato);
    Q_HistConcBanco.SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 3467*/ h.*, c.descricao AS desc_hist_cre, d.descricao AS desc_hist_deb "
        "FROM erp_fin.historico_conciliacao_extrato h "
        "LEFT JOIN erp_fin.historico_bancario c ON c.codigo_historico_bancario = h.codigo_historico_bancario "
        "LEFT JOIN erp_fin.historico_bancario d ON d.codigo_historico_bancario = h.codigo_historico_bancario_deb "
        "WHERE h.codigo_banco = :CODIGO_BANCO ORDER BY h.historico_correspondente"));
    Q_HistConcBanco.SetCachedUpdates(true);
    UpdateHistConcBanco.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.historico_conciliacao_extrato (id_histor_conciliacao_extrato, codigo_banco, "
        "historico_correspondente, codigo_historico_bancario, codigo_historico_bancario_deb, atualiza_extrato, "
        "forma_busca_hist_bancario) VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, upper(:HISTORICO_CORRESPONDENTE), "
        ":CODIGO_HISTORICO_BANCARIO, :CODIGO_HISTORICO_BANCARIO_DEB, :ATUALIZA_EXTRATO, :FORMA_BUSCA_HIST_BANCARIO)"));
    UpdateHistConcBanco.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_fin.historico_conciliacao_extrato SET historico_correspondente = upper(:HISTORICO_CORRESPONDENTE), "
        "codigo_historico_bancario = :CODIGO_HISTORICO_BANCARIO, codigo_historico_bancario_deb = :CODIGO_HISTORICO_BANCARIO_DEB, "
        "atualiza_extrato = :ATUALIZA_EXTRATO, forma_busca_hist_bancario = :FORMA_BUSCA_HIST_BANCARIO "
        "WHERE id_histor_conciliacao_extrato = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO"));
    UpdateHistConcBanco.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fin.historico_conciliacao_extrato WHERE id_histor_conciliacao_extrato = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO"));
    Q_HistConcBanco.SetUpdateObject(&UpdateHistConcBanco);
    DS_HistConcBanco.SetDataSet(&Q_HistConcBanco);
    Q_HistConcBanco.AfterInsert = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"))->SetAsLargeInt(
            ProximoSequencial(QStringLiteral("erp_fin.sq_histor_conciliacao_extrato")));
        d->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetAsLargeInt(
            Lista->Q_Banco.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsLargeInt());
        d->FieldByName(QStringLiteral("ATUALIZA_EXTRATO"))->SetAsInteger(1);
        d->FieldByName(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"))->SetAsInteger(0);
    };
    Q_HistConcBanco.BeforePost = [](TDataSet *d) {
        if (d->FieldByName(QStringLiteral("HISTORICO_CORRESPONDENTE"))->AsString().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Campo descrição precisa ser preenchido."), mtInformation, {mbOK});
            Abort();
        }
    };
    DBGrid3 = new TDBGrid(TS_Extrato, QStringLiteral("DBGrid3"));
    DBGrid3->SetDataSource(&DS_HistConcBanco);
    DBGrid3->SetReadOnly(true);
    for (const auto &[c, t] : std::initializer_list<std::pair<const char *, const char *>>{
             {"HISTORICO_CORRESPONDENTE", "Descrição Extrato"}, {"CODIGO_HISTORICO_BANCARIO", "Histórico Crédito"},
             {"DESC_HIST_CRE", "Descrição"}, {"CODIGO_HISTORICO_BANCARIO_DEB", "Histórico Débito"},
             {"DESC_HIST_DEB", "Descrição"}})
        DBGrid3->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    DBGrid3->OnDblClick = [this](TObject *) { HistoricoClick(b_modifica); };
    ex->addWidget(DBGrid3, 1);
    auto *bh = new QHBoxLayout;
    b_adiciona = Botao(TS_Extrato, bh, "b_adiciona", "&Adiciona");
    b_modifica = Botao(TS_Extrato, bh, "b_modifica", "&Modifica");
    b_exclui = Botao(TS_Extrato, bh, "b_exclui", "&Exclui");
    ex->addLayout(bh);
    for (TSpeedButton *b : {b_adiciona, b_modifica, b_exclui})
        b->OnClick = [this](TObject *s) { HistoricoClick(s); };
    // the grid's menu: the same three, each while its button is enabled
    PopupMenuExtrato = new TPopupMenu(this, QStringLiteral("PopupMenuExtrato"));
    for (auto [nome, rotulo, tecla, botao] : std::initializer_list<std::tuple<const char *, const char *, const char *, TSpeedButton *>>{
             {"MenuItem1", "&Adiciona", "Ins", b_adiciona},
             {"MenuItem2", "&Modifica", "Alt+Enter", b_modifica},
             {"MenuItem3", "&Exclui", "Ctrl+Del", b_exclui}})
        PopupMenuExtrato->Add(QString::fromLatin1(nome), QString::fromLatin1(rotulo), TextToShortCut(QString::fromLatin1(tecla)))
            ->OnClick = [botao](TObject *) {
            if (botao->isEnabled())
                botao->Click();
        };
    DBGrid3->SetPopupMenu(PopupMenuExtrato);

    TS_Produtos = new TTabSheet(PageControl1, QStringLiteral("TS_Produtos"), QStringLiteral("Produtos Financeiros"));
    auto *pr = new QVBoxLayout(TS_Produtos);
    Q_ProdutoFinanceiro.SQL.SetText(QStringLiteral(
        "SELECT b.id_banco_produto_financeiro, b.id_produto_financeiro, b.codigo_banco, p.descricao "
        "FROM erp_fin.banco_produto_financeiro b JOIN erp_fin.produto_financeiro p "
        "ON p.id_produto_financeiro = b.id_produto_financeiro WHERE b.codigo_banco = :CODIGO_BANCO ORDER BY p.descricao"));
    Q_ProdutoFinanceiro.SetCachedUpdates(true);
    UpdateProdutoFinanceiro.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.banco_produto_financeiro (id_banco_produto_financeiro, id_produto_financeiro, codigo_banco) "
        "VALUES (:ID_BANCO_PRODUTO_FINANCEIRO, :ID_PRODUTO_FINANCEIRO, :CODIGO_BANCO)"));
    UpdateProdutoFinanceiro.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fin.banco_produto_financeiro WHERE id_banco_produto_financeiro = :OLD_ID_BANCO_PRODUTO_FINANCEIRO"));
    Q_ProdutoFinanceiro.SetUpdateObject(&UpdateProdutoFinanceiro);
    DS_ProdutoFinanceiro.SetDataSet(&Q_ProdutoFinanceiro);
    Q_ProdutoFinanceiro.AfterInsert = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_BANCO_PRODUTO_FINANCEIRO"))->SetAsLargeInt(
            ProximoSequencial(QStringLiteral("erp_fin.sq_banco_produto_financeiro")));
        d->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetAsLargeInt(
            Lista->Q_Banco.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsLargeInt());
    };
    // each link is written at once, in a transaction of its own
    auto aplica = [this](TDataSet *) {
        TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
        db->StartTransaction();
        try {
            Q_ProdutoFinanceiro.ApplyUpdates();
            db->Commit();
        } catch (...) {
            db->Rollback();
            Q_ProdutoFinanceiro.CancelUpdates();
            throw;
        }
        Q_ProdutoFinanceiro.CommitUpdates();
    };
    Q_ProdutoFinanceiro.AfterPost = aplica;
    Q_ProdutoFinanceiro.AfterDelete = aplica;
    DBGrid_Produtos = new TDBGrid(TS_Produtos, QStringLiteral("DBGrid_Produtos"));
    DBGrid_Produtos->SetDataSource(&DS_ProdutoFinanceiro);
    DBGrid_Produtos->SetReadOnly(true);
    DBGrid_Produtos->AddColumn(QStringLiteral("ID_PRODUTO_FINANCEIRO"), QStringLiteral("Código"));
    DBGrid_Produtos->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    pr->addWidget(DBGrid_Produtos, 1);
    auto *bp = new QHBoxLayout;
    SpeedButton2 = Botao(TS_Produtos, bp, "SpeedButton2", "Adiciona");
    SpeedButton4 = Botao(TS_Produtos, bp, "SpeedButton4", "Exclui");
    pr->addLayout(bp);
    SpeedButton2->OnClick = [this](TObject *s) { SpeedButton2Click(s); };
    SpeedButton4->OnClick = [this](TObject *s) { SpeedButton4Click(s); };

    DBEdit1->OnExit = [this](TObject *s) { DBEdit1Exit(s); };
    FirstTabField = DBEdit1;
    F_TipoCodBar = CreateForm<TF_TipoCodBar>(this, this);
    F_Banco_Detalhe_Extrato_Bancario = CreateForm<TF_Banco_Detalhe_Extrato_Bancario>(this, &DS_HistConcBanco);
}

TF_Banco_Detalhe::~TF_Banco_Detalhe()
{
    DBGrid_TipoCodBar->SetDataSource(nullptr);
    DBGrid3->SetDataSource(nullptr);
    DBGrid_Produtos->SetDataSource(nullptr);
}

void TF_Banco_Detalhe::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    const qint64 banco = Lista->Q_Banco.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsLargeInt();
    Q_TipoCodBar.Close();
    Q_TipoCodBar.ParamByName("CODIGO_BANCO")->SetAsLargeInt(banco);
    Q_TipoCodBar.Open();
    Q_HistConcBanco.Close();
    Q_HistConcBanco.ParamByName("CODIGO_BANCO")->SetAsLargeInt(banco);
    Q_HistConcBanco.Open();
    Q_ProdutoFinanceiro.Close();
    Q_ProdutoFinanceiro.ParamByName("CODIGO_BANCO")->SetAsLargeInt(banco);
    Q_ProdutoFinanceiro.Open();
    HabilitaIdentificacaoBanco(Lista->Q_Banco.State() == dsInsert ? true : !ExisteHomologacaoBoletoBanco(banco));
}

void TF_Banco_Detalhe::DBEdit1Exit(TObject *)
{
    TQuery &q = Lista->Q_Banco;
    if (q.State() != dsInsert && q.State() != dsEdit)
        return;
    const QVariant codigo = q.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsVariant();
    const QVariant nome = Primeiro(QStringLiteral("SELECT nome FROM erp_fin.banco WHERE codigo_banco = :C"), {{"C", codigo}});
    const QVariant home = Primeiro(QStringLiteral("SELECT home_page FROM erp_fin.banco WHERE codigo_banco = :C"), {{"C", codigo}});
    q.FieldByName(QStringLiteral("NOME"))->SetAsVariant(nome);
    q.FieldByName(QStringLiteral("HOME_PAGE"))->SetAsVariant(home);
}

bool TF_Banco_Detalhe::ExisteHomologacaoBoletoBanco(qint64 codigoBanco)
{
    return !Primeiro(QStringLiteral(
        "SELECT 1 FROM erp_fin.homologacao_boleto h JOIN erp_fin.conta_corrente c "
        "ON c.sequencial_conta_corrente = h.sequencial_conta_corrente WHERE c.codigo_banco = :BANCO LIMIT 1"),
        {{"BANCO", codigoBanco}}).isNull();
}

void TF_Banco_Detalhe::HabilitaIdentificacaoBanco(bool habilita)
{
    DBEdit1->SetReadOnly(!habilita);
    DBEdit_Nome->SetReadOnly(!habilita);
    DBEdit1->SetColor(habilita ? clWindow : clMenu);
    DBEdit_Nome->SetColor(habilita ? clWindow : clMenu);
    DBCheck_Correspondente->SetEnabled(habilita);
}

bool TF_Banco_Detalhe::ExisteOutroTipoCodBarPadrao(qint64 codigoBanco, qint64 idTipoCodBar)
{
    return !Primeiro(QStringLiteral("SELECT 1 FROM erp_fin.tipo_codbar WHERE codigo_banco = :BANCO AND "
                                    "codigo_barra_padrao = 1 AND id_tipo_codbar <> :ID"),
                     {{"BANCO", codigoBanco}, {"ID", idTipoCodBar}}).isNull();
}

void TF_Banco_Detalhe::GravaBancoAntes()
{
    TQuery &q = Lista->Q_Banco;
    if (q.State() == dsInsert || q.State() == dsEdit) {
        Grava();
        if (q.State() == dsBrowse)
            q.Edit();
    }
}

void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick(TObject *)
{
    GravaBancoAntes();
    F_TipoCodBar->NovoRegistro(&Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ModificaTpCodBarClick(TObject *)
{
    if (Q_TipoCodBar.IsEmpty())
        return;
    GravaBancoAntes();
    F_TipoCodBar->AlteraRegistro(&Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick(TObject *)
{
    if (!Q_TipoCodBar.Active() || Q_TipoCodBar.IsEmpty()) {
        MessageDlg(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!"), mtWarning, {mbOK});
        return;
    }
    const qint64 id = Q_TipoCodBar.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsLargeInt();
    const int campos = Primeiro(QStringLiteral("SELECT count(1) FROM erp_fin.config_boleto WHERE id_tipo_codbar = :ID"),
                                {{"ID", id}}).toInt();
    if (campos == 0) {
        F_TipoCodBar->ExcluiRegistro(&Q_TipoCodBar);
    } else {
        // one question; the field rows and the type go together or not at all
        if (MessageDlg(QStringLiteral("Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles e o "
                                      "tipo?"),
                       mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
        TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
        db->StartTransaction();
        try {
            TQuery q;
            q.SQL.SetText(QStringLiteral("DELETE FROM erp_fin.config_boleto WHERE id_tipo_codbar = :ID"));
            q.ParamByName("ID")->SetAsLargeInt(id);
            q.ExecSQL();
            Q_TipoCodBar.Delete();
            Q_TipoCodBar.ApplyUpdates();
            db->Commit();
            Q_TipoCodBar.CommitUpdates();
        } catch (...) {
            db->Rollback();
            Q_TipoCodBar.CancelUpdates();
            throw;
        }
    }
    if (Lista->Q_Banco.State() == dsBrowse)
        Lista->Q_Banco.Edit();
}

void TF_Banco_Detalhe::b_copiaTpCodBarClick(TObject *)
{
    if (!Q_TipoCodBar.Active() || Q_TipoCodBar.IsEmpty()) {
        MessageDlg(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!"), mtWarning, {mbOK});
        return;
    }
    const qint64 id = Q_TipoCodBar.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsLargeInt();
    auto *copia = CreateForm<TF_Copia_Config_Boleto>(this);
    copia->codigoBancoOrigem = Lista->Q_Banco.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsLargeInt();
    copia->idTipoCodBarOrigem = id;
    copia->L_BancoOrigem->SetCaption(QStringLiteral("%1 - %2").arg(copia->codigoBancoOrigem)
                                         .arg(Lista->Q_Banco.FieldByName(QStringLiteral("NOME"))->AsString()));
    copia->L_TipoCodBarOrigem->SetCaption(QStringLiteral("%1 - %2").arg(id)
                                              .arg(Q_TipoCodBar.FieldByName(QStringLiteral("DESCRICAO"))->AsString()));
    try {
        copia->ShowModal();
    } catch (...) {
        copia->Free();
        throw;
    }
    copia->Free();
    Q_TipoCodBar.Close();
    Q_TipoCodBar.Open();
    Q_TipoCodBar.Locate(QStringLiteral("ID_TIPO_CODBAR"), id);
}

void TF_Banco_Detalhe::ChequeClick(TObject *Sender)
{
    struct Item {
        TSpeedButton *botao;
        const char *nome, *titulo, *linha, *coluna;
    };
    const Item itens[] = {
        {b_valor, "F_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "LINHA_VALOR", "COLUNA_VALOR"},
        {b_extenso1, "F_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...", "LINHA_EXTENSO1", "COLUNA_EXTENSO1"},
        {b_extenso2, "F_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...", "LINHA_EXTENSO2", "COLUNA_EXTENSO2"},
        {b_nominal, "F_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...", "LINHA_NOMINAL", "COLUNA_NOMINAL"},
        {b_cidade, "F_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...", "LINHA_DATA", "COLUNA_DATA"},
        {b_ano, "F_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "LINHA_ANO", "COLUNA_ANO"},
        {btVencimento, "F_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento", "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO"},
    };
    for (const Item &i : itens) {
        if (Sender != i.botao)
            continue;
        auto *d = CreateForm<TF_Detalhe_Banco_Cheque>(this, &Lista->DS_Banco, QString::fromLatin1(i.nome),
                                                      QString::fromUtf8(i.titulo), QString::fromLatin1(i.linha),
                                                      QString::fromLatin1(i.coluna));
        try {
            d->ShowModal();
        } catch (...) {
            d->Free();
            throw;
        }
        d->Free();
    }
}

// ---- TF_TipoCodBar ------------------------------------------------------------------------------

TF_TipoCodBar::TF_TipoCodBar(QObject *AOwner, TF_Banco_Detalhe *banco) : TF_DetailGrid2(AOwner), Banco(banco)
{
    SetName(QStringLiteral("F_TipoCodBar"));
    SetCaption(QStringLiteral("Tipo de CodBar"));
    TDataSource *ds = &banco->DS_TipoCodBar;
    auto *topo = new QFormLayout;
    DBEdit_Id = Campo(this, topo, ds, "DBEdit_Id", "ID_TIPO_CODBAR", "Código");
    DBEdit_Id->SetReadOnly(true);
    DBEdit_Descricao = Campo(this, topo, ds, "DBEdit_Descricao", "DESCRICAO", "Descrição");
    DBCheck_Padrao = new TDBCheckBox(this, QStringLiteral("DBCheck_Padrao"));
    DBCheck_Padrao->SetCaption(QStringLiteral("Padrão"));
    DBCheck_Padrao->SetDataSource(ds);
    DBCheck_Padrao->SetDataField(QStringLiteral("CODIGO_BARRA_PADRAO"));
    DBCheck_Padrao->SetValueChecked(QStringLiteral("1"));
    DBCheck_Padrao->SetValueUnchecked(QStringLiteral("0"));
    topo->addRow(DBCheck_Padrao);
    ClientLayout()->addLayout(topo);

    Q_Config_Boleto.SQL.SetText(QStringLiteral(
        "Select /*PRG# 3467*/ c.*, CASE c.tipo WHEN 0 THEN 'Código Barra' ELSE 'Linha Digitável' END AS descricao_tipo "
        "FROM erp_fin.config_boleto c WHERE c.id_tipo_codbar = :ID_TIPO_CODBAR ORDER BY c.tipo, c.ordem"));
    Q_Config_Boleto.SetCachedUpdates(true);
    UpdateConfigBoleto.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, codigo_banco, ordem, descricao, "
        "nome_campo, posicao, tamanho, tipo) VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, :CODIGO_BANCO, :ORDEM, "
        ":DESCRICAO, upper(:NOME_CAMPO), :POSICAO, :TAMANHO, :TIPO)"));
    UpdateConfigBoleto.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_fin.config_boleto SET id_tipo_codbar = :ID_TIPO_CODBAR, codigo_banco = :CODIGO_BANCO, ordem = :ORDEM, "
        "descricao = :DESCRICAO, nome_campo = upper(:NOME_CAMPO), posicao = :POSICAO, tamanho = :TAMANHO, tipo = :TIPO "
        "WHERE sequencial_config_boleto = :OLD_SEQUENCIAL_CONFIG_BOLETO"));
    UpdateConfigBoleto.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fin.config_boleto WHERE sequencial_config_boleto = :OLD_SEQUENCIAL_CONFIG_BOLETO"));
    Q_Config_Boleto.SetUpdateObject(&UpdateConfigBoleto);
    DS_Config_Boleto.SetDataSet(&Q_Config_Boleto);
    Q_Config_Boleto.AfterInsert = [this](TDataSet *d) { Q_Config_BoletoAfterInsert(d); };
    Q_Config_Boleto.BeforePost = [this](TDataSet *d) { Q_Config_BoletoBeforePost(d); };
    DBGrid_Campos = new TDBGrid(this, QStringLiteral("DBGrid_Campos"));
    DBGrid_Campos->SetDataSource(&DS_Config_Boleto);
    DBGrid_Campos->SetReadOnly(true);
    for (const auto &[c, t] : std::initializer_list<std::pair<const char *, const char *>>{
             {"DESCRICAO_TIPO", "Tipo"}, {"ORDEM", "Ordem"}, {"NOME_CAMPO", "Campo"}, {"DESCRICAO", "Descrição Campo"},
             {"POSICAO", "Posição"}, {"TAMANHO", "Tamanho"}})
        DBGrid_Campos->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    ClientLayout()->addWidget(DBGrid_Campos, 1);
    auto *botoes = new QHBoxLayout;
    B_AdicionaCampo = Botao(this, botoes, "B_AdicionaCampo", "Adiciona");
    B_ModificaCampo = Botao(this, botoes, "B_ModificaCampo", "Modifica");
    B_ExcluiCampo = Botao(this, botoes, "B_ExcluiCampo", "Exclui");
    ClientLayout()->addLayout(botoes);
    for (TSpeedButton *b : {B_AdicionaCampo, B_ModificaCampo, B_ExcluiCampo})
        b->OnClick = [this](TObject *s) { ChamaCadastroConfigBoleto(s); };
    FirstTabField = DBEdit_Descricao;
    F_Config_Boleto = CreateForm<TF_Config_Boleto>(this, &DS_Config_Boleto);
}

TF_TipoCodBar::~TF_TipoCodBar()
{
    DBGrid_Campos->SetDataSource(nullptr);
}

void TF_TipoCodBar::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    Q_Config_Boleto.Close();
    Q_Config_Boleto.ParamByName("ID_TIPO_CODBAR")->SetAsLargeInt(
        Banco->Q_TipoCodBar.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsLargeInt());
    Q_Config_Boleto.Open();
}

void TF_TipoCodBar::ChamaCadastroConfigBoleto(TObject *Sender)
{
    TQuery &tipo = Banco->Q_TipoCodBar;
    if (Sender == B_ExcluiCampo) {
        if (Q_Config_Boleto.IsEmpty())
            return;
        F_Config_Boleto->ExcluiRegistro(&Q_Config_Boleto);
        if (tipo.State() == dsBrowse)
            tipo.Edit();
        return;
    }
    if (tipo.State() == dsInsert || tipo.State() == dsEdit) {
        Grava();
        if (tipo.State() == dsBrowse)
            tipo.Edit();
    }
    const QVariant atual = Q_Config_Boleto.IsEmpty()
                               ? QVariant()
                               : Q_Config_Boleto.FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))->AsVariant();
    if (Sender == B_AdicionaCampo)
        F_Config_Boleto->NovoRegistro(&Q_Config_Boleto);
    else if (!Q_Config_Boleto.IsEmpty())
        F_Config_Boleto->AlteraRegistro(&Q_Config_Boleto);
    Q_Config_Boleto.Close();
    Q_Config_Boleto.Open();
    if (!atual.isNull())
        Q_Config_Boleto.Locate(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), atual);
}

void TF_TipoCodBar::Q_Config_BoletoAfterInsert(TDataSet *d)
{
    const qint64 tipo = Banco->Q_TipoCodBar.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsLargeInt();
    d->FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fin.sq_config_boleto")));
    d->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsLargeInt(tipo);
    d->FieldByName(QStringLiteral("TIPO"))->SetAsInteger(0);
    d->FieldByName(QStringLiteral("ORDEM"))->SetAsInteger(
        Primeiro(QStringLiteral("Select /*PRG# 3467*/ coalesce(max(ordem),0)+1 ordem from erp_fin.config_boleto "
                                "where id_tipo_codbar = :ID and tipo = :TIPO"),
                 {{"ID", tipo}, {"TIPO", 0}}).toInt());
}

void TF_TipoCodBar::Q_Config_BoletoBeforePost(TDataSet *d)
{
    if (!NomeCampoModalidadeValido(d->FieldByName(QStringLiteral("NOME_CAMPO"))->AsString())) {
        MessageDlg(QStringLiteral("Nome de Campo Inválido!"), mtError, {mbOK});
        Abort();
    }
    // The field lies within the bar code or typed line it is cut from.
    const QString erro = pagamento::VerificaPosicaoLayout(
        d->FieldByName(QStringLiteral("POSICAO"))->AsLargeInt(), d->FieldByName(QStringLiteral("TAMANHO"))->AsLargeInt(),
        d->FieldByName(QStringLiteral("TIPO"))->AsInteger() == 1 ? pagamento::LinhaDigitavel : pagamento::CodigoBarra);
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtError, {mbOK});
        Abort();
    }
}

// ---- TF_Config_Boleto ---------------------------------------------------------------------------

TF_Config_Boleto::TF_Config_Boleto(QObject *AOwner, TDataSource *ds) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Config_Boleto"));
    SetCaption(QStringLiteral("Detalhes Pagamento Eletrônico"));
    auto *f = new QFormLayout;
    DBEdit_Ordem = Campo(this, f, ds, "DBEdit_Ordem", "ORDEM", "Ordem");
    DBEdit2 = Campo(this, f, ds, "DBEdit2", "NOME_CAMPO", "Campo");
    DBEdit_Descricao = Campo(this, f, ds, "DBEdit_Descricao", "DESCRICAO", "Descrição");
    DBEdit_Posicao = Campo(this, f, ds, "DBEdit_Posicao", "POSICAO", "Posição");
    DBEdit_Tamanho = Campo(this, f, ds, "DBEdit_Tamanho", "TAMANHO", "Tamanho");
    RG_Tipo = new TDBRadioGroup(this, QStringLiteral("RG_Tipo"), QStringLiteral(" Tipo "));
    RG_Tipo->Items->Add(QStringLiteral("Código Barra"));
    RG_Tipo->Items->Add(QStringLiteral("Linha Digitável"));
    RG_Tipo->Values->Add(QStringLiteral("0"));
    RG_Tipo->Values->Add(QStringLiteral("1"));
    RG_Tipo->SetDataSource(ds);
    RG_Tipo->SetDataField(QStringLiteral("TIPO"));
    f->addRow(RG_Tipo);
    ClientLayout()->addLayout(f);
    DBEdit2->OnExit = [this](TObject *s) { DBEdit2Exit(s); };
    FirstTabField = DBEdit2;
}

void TF_Config_Boleto::DBEdit2Exit(TObject *)
{
    TField *campo = MainTable ? MainTable->FieldByName(QStringLiteral("NOME_CAMPO")) : nullptr;
    if (!campo || campo->AsString().trimmed().isEmpty())
        return;
    if (!NomeCampoModalidadeValido(campo->AsString())) {
        MessageDlg(QStringLiteral("Nome de Campo Inválido!"), mtError, {mbOK});
        return;
    }
    TField *descricao = MainTable->FieldByName(QStringLiteral("DESCRICAO"));
    if (MainTable->State() == dsInsert && descricao->AsString().isEmpty())
        descricao->SetAsString(campo->AsString().trimmed().toUpper());
}

// ---- TF_Copia_Config_Boleto ---------------------------------------------------------------------

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Copia_Config_Boleto"));
    SetCaption(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    auto *f = new QFormLayout;
    L_BancoOrigem = new TLabel(this, QStringLiteral("L_BancoOrigem"));
    f->addRow(QStringLiteral("Banco Origem"), L_BancoOrigem);
    L_TipoCodBarOrigem = new TLabel(this, QStringLiteral("L_TipoCodBarOrigem"));
    f->addRow(QStringLiteral("Tipo CodBar"), L_TipoCodBarOrigem);
    edtBanco = new TEdit(this, QStringLiteral("edtBanco"));
    edtBanco->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtBanco));
    f->addRow(QStringLiteral("Banco Destino"), edtBanco);
    Label36 = new TLabel(this, QStringLiteral("Label36"));
    f->addRow(QString(), Label36);
    ClientLayout()->addLayout(f);
    edtBanco->OnExit = [this](TObject *s) { edtBancoExit(s); };
}

void TF_Copia_Config_Boleto::edtBancoExit(TObject *)
{
    const qint64 banco = edtBanco->Text().toLongLong();
    Label36->SetCaption(banco == 0 ? QString()
                                   : Primeiro(QStringLiteral("SELECT nome FROM erp_fin.banco WHERE codigo_banco = :C"),
                                              {{"C", banco}}).toString());
}

void TF_Copia_Config_Boleto::B_OKClick(TObject *)
{
    const QVariant destino = Primeiro(QStringLiteral("SELECT codigo_banco FROM erp_fin.banco WHERE codigo_banco = :C"),
                                      {{"C", edtBanco->Text().toLongLong()}});
    if (destino.isNull()) {
        MessageDlg(QStringLiteral("Banco Destino informado (%1) não encontrado !\rInforme um Banco válido!").arg(edtBanco->Text()),
                   mtWarning, {mbOK});
        edtBanco->SetFocus();
        return;
    }
    try {
        CopiaTipoCodBar(idTipoCodBarOrigem, destino.toLongLong());
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\r\r") + e.Message(), mtWarning, {mbOK});
        return;
    }
    SetModalResult(mrOk);
}

// ---- cheque positions ---------------------------------------------------------------------------

TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(QObject *AOwner, TDataSource *ds, const QString &nome,
                                                 const QString &titulo, const QString &linha, const QString &coluna)
    : TF_Single_Form(AOwner)
{
    SetName(nome);
    SetCaption(titulo);
    auto *f = new QFormLayout;
    DBEdit_Linha = new TDBEdit(this, QStringLiteral("DBEdit_Linha"));
    DBEdit_Linha->SetDataSource(ds);
    DBEdit_Linha->SetDataField(linha);
    f->addRow(QStringLiteral("Linha"), DBEdit_Linha);
    DBEdit_Coluna = new TDBEdit(this, QStringLiteral("DBEdit_Coluna"));
    DBEdit_Coluna->SetDataSource(ds);
    DBEdit_Coluna->SetDataField(coluna);
    f->addRow(QStringLiteral("Coluna"), DBEdit_Coluna);
    if (linha == "LINHA_ANO") {
        RG_Caracteres = new TDBRadioGroup(this, QStringLiteral("RG_Caracteres"), QStringLiteral("Qtd. Caracteres"));
        RG_Caracteres->Items->Add(QStringLiteral("4 - AAAA"));
        RG_Caracteres->Items->Add(QStringLiteral("2 - AA"));
        RG_Caracteres->Values->Add(QStringLiteral("4"));
        RG_Caracteres->Values->Add(QStringLiteral("2"));
        RG_Caracteres->SetDataSource(ds);
        RG_Caracteres->SetDataField(QStringLiteral("ANO_QUANTIDADE_CASAS"));
        f->addRow(RG_Caracteres);
    }
    if (linha == "LINHA_VENCIMENTO") {
        DBEdit_Descricao = new TDBEdit(this, QStringLiteral("DBEdit_Descricao"));
        DBEdit_Descricao->SetDataSource(ds);
        DBEdit_Descricao->SetDataField(QStringLiteral("DESCRICAO_VENCIMENTO"));
        f->addRow(QStringLiteral("Descrição"), DBEdit_Descricao);
    }
    ClientLayout()->addLayout(f);
}

void TF_Detalhe_Banco_Cheque::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    if (objectName() != "F_Detalhe_Banco_Cheque_Vencimento")
        DBEdit_Linha->SetFocus();
}

void TF_Detalhe_Banco_Cheque::B_SairClick(TObject *Sender)
{
    // a value still being typed goes into the bank row before the dialog closes
    for (TDBEdit *e : {DBEdit_Linha, DBEdit_Coluna, DBEdit_Descricao})
        if (e && e->Modified())
            e->UpdateRecord();
    TF_Single_Form::B_SairClick(Sender);
}

void TF_Banco_Detalhe::HistoricoClick(TObject *Sender)
{
    GravaBancoAntes();
    if (Sender == b_adiciona)
        F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(&Q_HistConcBanco);
    else if (Q_HistConcBanco.IsEmpty())
        return;
    else if (Sender == b_modifica)
        F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(&Q_HistConcBanco);
    else
        F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(&Q_HistConcBanco);
}

// ---- TF_Banco_Detalhe_Extrato_Bancario ----------------------------------------------------------

TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(QObject *AOwner, TDataSource *ds)
    : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"));
    SetCaption(QStringLiteral("Banco Extrato Bancário"));
    auto *f = new QFormLayout;
    DBEdit1 = Campo(this, f, ds, "DBEdit1", "HISTORICO_CORRESPONDENTE", "Descrição");
    DBEdit1->SetCharCase(ecUpperCase);
    DBEdit2 = Campo(this, f, ds, "DBEdit2", "CODIGO_HISTORICO_BANCARIO", "Histórico Bancário Crédito");
    L_DescCredito = new TLabel(this, QStringLiteral("L_DescCredito"));
    f->addRow(QString(), L_DescCredito);
    DBEdit3 = Campo(this, f, ds, "DBEdit3", "CODIGO_HISTORICO_BANCARIO_DEB", "Histórico Bancário Débito");
    L_DescDebito = new TLabel(this, QStringLiteral("L_DescDebito"));
    f->addRow(QString(), L_DescDebito);
    DBCheck_Atualiza = new TDBCheckBox(this, QStringLiteral("DBCheck_Atualiza"));
    DBCheck_Atualiza->SetCaption(QStringLiteral("Atualiza Extrato"));
    DBCheck_Atualiza->SetDataSource(ds);
    DBCheck_Atualiza->SetDataField(QStringLiteral("ATUALIZA_EXTRATO"));
    DBCheck_Atualiza->SetValueChecked(QStringLiteral("1"));
    DBCheck_Atualiza->SetValueUnchecked(QStringLiteral("0"));
    f->addRow(DBCheck_Atualiza);
    RG_FormaBusca = new TDBRadioGroup(this, QStringLiteral("RG_FormaBusca"), QStringLiteral("Forma Busca"));
    RG_FormaBusca->Items->Add(QStringLiteral("Texto Exato"));
    RG_FormaBusca->Items->Add(QStringLiteral("Texto Iniciado Por"));
    RG_FormaBusca->Values->Add(QStringLiteral("0"));
    RG_FormaBusca->Values->Add(QStringLiteral("1"));
    RG_FormaBusca->SetDataSource(ds);
    RG_FormaBusca->SetDataField(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"));
    f->addRow(RG_FormaBusca);
    ClientLayout()->addLayout(f);
    DBEdit2->OnExit = [this](TObject *s) { VerificaHistorico(s); };
    DBEdit3->OnExit = [this](TObject *s) { VerificaHistorico(s); };
    FirstTabField = DBEdit1;
}

void TF_Banco_Detalhe_Extrato_Bancario::VerificaHistorico(TObject *Sender)
{
    const bool credito = Sender == DBEdit2;
    TField *codigo = MainTable->FieldByName(credito ? QStringLiteral("CODIGO_HISTORICO_BANCARIO")
                                                    : QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"));
    TField *descricao = MainTable->FieldByName(credito ? QStringLiteral("DESC_HIST_CRE") : QStringLiteral("DESC_HIST_DEB"));
    TLabel *rotulo = credito ? L_DescCredito : L_DescDebito;
    if (codigo->IsNull()) {
        if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
            descricao->Clear();
        rotulo->SetCaption(QString());
        return;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT hb.descricao, esp.tipo FROM erp_fin.historico_bancario hb LEFT JOIN "
                                 "erp_fin.especie_movimento esp ON esp.codigo_especie_movimento = hb.codigo_especie_movimento "
                                 "WHERE hb.codigo_historico_bancario = :CODIGO"));
    q.ParamByName("CODIGO")->SetAsLargeInt(codigo->AsLargeInt());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Histórico Bancário Inexistente."), mtInformation, {mbOK});
        Abort();
    }
    if (q.Fields[1]->AsString() != (credito ? "C" : "D")) {
        MessageDlg(credito ? QStringLiteral("Histórico Bancário não é do tipo 'Crédito'.")
                           : QStringLiteral("Histórico Bancário não é do tipo 'Débito'."),
                   mtInformation, {mbOK});
        Abort();
    }
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
        descricao->SetAsString(q.Fields[0]->AsString());
    rotulo->SetCaption(q.Fields[0]->AsString());
}

void TF_Banco_Detalhe::SpeedButton2Click(TObject *)
{
    GravaBancoAntes();
    CriaPesquisasGlobais();
    const QVariant produto = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT p.id_produto_financeiro AS \"Código\", p.descricao AS \"Descrição\" "
                       "FROM erp_fin.produto_financeiro p WHERE NOT EXISTS (SELECT 1 FROM erp_fin.banco_produto_financeiro b "
                       "WHERE b.id_produto_financeiro = p.id_produto_financeiro AND b.codigo_banco = :CODIGO_BANCO)"),
        1, 2, 3, pgWordSearch, QString(),
        {{QStringLiteral("CODIGO_BANCO"), Lista->Q_Banco.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsLargeInt()}});
    if (produto.isNull())
        return;
    Q_ProdutoFinanceiro.Insert();
    Q_ProdutoFinanceiro.FieldByName(QStringLiteral("ID_PRODUTO_FINANCEIRO"))->SetAsVariant(produto);
    Q_ProdutoFinanceiro.FieldByName(QStringLiteral("DESCRICAO"))->SetAsVariant(
        Primeiro(QStringLiteral("SELECT descricao FROM erp_fin.produto_financeiro WHERE id_produto_financeiro = :P"),
                 {{"P", produto}}));
    Q_ProdutoFinanceiro.Post();
}

void TF_Banco_Detalhe::SpeedButton4Click(TObject *)
{
    if (Q_ProdutoFinanceiro.IsEmpty())
        return;
    if (Lista->Q_Banco.State() == dsBrowse)
        Lista->Q_Banco.Edit();
    if (MessageDlg(QStringLiteral("Deseja excluir o registro ?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    Q_ProdutoFinanceiro.Delete();
}
