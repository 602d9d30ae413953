#include "U_Titulo_Pagar_Detalhe.h"

#include "AnexosTitulo.h"
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "Menus.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"
#include "U_ERP_Sessao.h"
#include "TDatabase.h"
#include "U_GerarParcelasContasPagar.h"
#include "U_Titulo_Pagar_Detalhe_Anexos.h"
#include "U_Titulo_Pagar_Detalhe_Custo.h"
#include "U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "U_Titulo_Pagar_Ocorrencia.h"
#include "U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "U_Titulo_Pagar.h"
#include "ValoresTitulo.h"
#include "HistoricoPagamento.h"
#include "ModalidadeTitulo.h"
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QIntValidator>

#include <tuple>

namespace {

[[noreturn]] void RecusaCusto(const QString &texto, TMsgDlgType tipo = mtError)
{
    MessageDlg(texto, tipo, {mbOK});
    Abort();
}

QVariant Primeiro(const QString &sql, const QList<std::pair<QString, QVariant>> &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : params)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant();
}

// The first column of the first row as an exact amount (0 when none or null).
Currency PrimeiroValor(const QString &sql, const QList<std::pair<QString, QVariant>> &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : params)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? Currency() : q.Fields[0]->AsCurrency();
}

QDate HojeServidor()
{
    return DateTimeToQDate(DataHoraServidor());
}

}  // namespace

QString NormalizaNumeroTitulo(const QString &numero)
{
    static const QString ponto = QStringLiteral("$@^`~ª´º");
    static const std::pair<QString, QChar> vogais[] = {
        {QStringLiteral("ÀÁÂÃÄ"), 'A'}, {QStringLiteral("ÈÉÊË"), 'E'}, {QStringLiteral("ÌÍÎÏ"), 'I'},
        {QStringLiteral("ÒÓÔÕÖ"), 'O'}, {QStringLiteral("ÙÚÛÜ"), 'U'}, {QStringLiteral("àáâãä"), 'a'},
        {QStringLiteral("èéêë"), 'e'}, {QStringLiteral("ìíîï"), 'i'}, {QStringLiteral("òóôõö"), 'o'},
        {QStringLiteral("ùúûü"), 'u'}};
    QString r;
    for (const QChar c : numero) {
        QChar n = c;
        if (ponto.contains(c))
            n = '.';
        for (const auto &[de, para] : vogais)
            if (de.contains(c))
                n = para;
        r += n;
    }
    return r;
}

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QObject *AOwner, TF_Titulo_Pagar *lista)
    : TF_DetailGrid2(AOwner), Lista(lista)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    SetCaption(QStringLiteral("Título Pagar Detalhe"));
    TDataSource *ds = &lista->DS_TituloPagar;

    auto edit = [&](QWidget *pai, QFormLayout *form, const char *nome, const char *campo, const char *rotulo) {
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        form->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    auto data = [&](QWidget *pai, QFormLayout *form, const char *nome, const char *campo, const char *rotulo) {
        auto *e = new TDBDateEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        form->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };

    auto *cabecalho = new QFormLayout;
    RG_Origem = new TDBRadioGroup(this, QStringLiteral("RG_Origem"), QStringLiteral("Origem"));
    RG_Origem->SetDataSource(ds);
    RG_Origem->SetDataField(QStringLiteral("ORIGEM"));
    for (const auto &[texto, valor] : std::initializer_list<std::pair<const char *, const char *>>{
             {"Nota Entrada", "M"}, {"Contrato", "T"}, {"Adiantamento", "A"}, {"Despesas Diversas", "D"},
             {"Previsão", "P"}, {"Acadêmico", "C"}, {"Conversão", "O"}, {"Folha Pagamento", "L"}}) {
        RG_Origem->Items->Add(QString::fromUtf8(texto));
        RG_Origem->Values->Add(QString::fromLatin1(valor));
    }
    cabecalho->addRow(RG_Origem);
    DBEdit_EmpresaLocal = edit(this, cabecalho, "DBEdit_EmpresaLocal", "CODIGO_EMPRESA_LOCAL", "Local de cobrança");
    DBEdit_Empresa = edit(this, cabecalho, "DBEdit_Empresa", "CODIGO_EMPRESA", "Empresa");
    DBEdit_Especie = edit(this, cabecalho, "DBEdit_Especie", "CODIGO_ESPECIE", "Espécie");
    B_EmpresaLocal = new TSpeedButton(this, QStringLiteral("B_EmpresaLocal"));
    B_EmpresaLocal->SetCaption(QStringLiteral("..."));
    DBEdit_EmpresaLocal->SetLookupButton(B_EmpresaLocal);
    cabecalho->addRow(QString(), B_EmpresaLocal);
    B_Empresa = new TSpeedButton(this, QStringLiteral("B_Empresa"));
    B_Empresa->SetCaption(QStringLiteral("..."));
    DBEdit_Empresa->SetLookupButton(B_Empresa);
    cabecalho->addRow(QString(), B_Empresa);
    B_Especie = new TSpeedButton(this, QStringLiteral("B_Especie"));
    B_Especie->SetCaption(QStringLiteral("..."));
    DBEdit_Especie->SetLookupButton(B_Especie);
    cabecalho->addRow(QString(), B_Especie);
    DBEdit_Numero = edit(this, cabecalho, "DBEdit_Numero", "NUMERO_TITULO", "Número");
    DBEdit_Fornecedor = edit(this, cabecalho, "DBEdit_Fornecedor", "CODIGO_FORNECEDOR", "Fornecedor");
    B_Fornecedor = new TSpeedButton(this, QStringLiteral("B_Fornecedor"));
    B_Fornecedor->SetCaption(QStringLiteral("..."));
    DBEdit_Fornecedor->SetLookupButton(B_Fornecedor);
    cabecalho->addRow(QString(), B_Fornecedor);
    L_Fornecedor = new TLabel(this, QStringLiteral("L_Fornecedor"));
    cabecalho->addRow(QString(), L_Fornecedor);
    P_Retencao = new QWidget(this);
    P_Retencao->setObjectName(QStringLiteral("P_Retencao"));
    {
        auto *h = new QHBoxLayout(P_Retencao);
        h->setContentsMargins(0, 0, 0, 0);
        L_Retencao = new TLabel(P_Retencao, QStringLiteral("L_Retencao"));
        L_Retencao->setStyleSheet(QStringLiteral("color: red"));
        L_Retencao->setWordWrap(true);
        B_ConfirmaAutorizacao = new TSpeedButton(P_Retencao, QStringLiteral("B_ConfirmaAutorizacao"),
                                                 QStringLiteral("Confirmar A&utorização"));
        B_ConfirmaAutorizacao->SetHint(QStringLiteral("Confirma que o documento da nota de entrada é autêntico e libera os seus títulos"));
        B_ConfirmaAutorizacao->OnClick = [this](TObject *s) { B_ConfirmaAutorizacaoClick(s); };
        h->addWidget(L_Retencao, 1);
        h->addWidget(B_ConfirmaAutorizacao);
    }
    P_Retencao->setVisible(false);
    DBEdit_Contrato = edit(this, cabecalho, "DBEdit_Contrato", "ID_CONTRATO", "Contrato");
    DBEdit_Documento = edit(this, cabecalho, "DBEdit_Documento", "DOCUMENTO", "Documento");
    B_Matricula = new TSpeedButton(this, QStringLiteral("B_Matricula"));
    B_Matricula->SetCaption(QStringLiteral("..."));
    DBEdit_Documento->SetLookupButton(B_Matricula);
    cabecalho->addRow(QString(), B_Matricula);
    B_Matricula->OnClick = [this](TObject *s) { B_MatriculaClick(s); };
    ClientLayout()->addLayout(cabecalho);
    ClientLayout()->addWidget(P_Retencao);

    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Documento"));
    TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Distribuição Financeira"));
    TabSheet5 = new TTabSheet(PageControl1, QStringLiteral("TabSheet5"), QStringLiteral("Ocorrências"));
    tabAnexos = new TTabSheet(PageControl1, QStringLiteral("tabAnexos"), QStringLiteral("Anexos"));
    tbFavorecido = new TTabSheet(PageControl1, QStringLiteral("tbFavorecido"), QStringLiteral("Favorecido"));
    TabSheet7 = new TTabSheet(PageControl1, QStringLiteral("TabSheet7"), QStringLiteral("Histórico Cancelamento PagFor"));
    tbHistoricoCancelamentoBaixa = new TTabSheet(PageControl1, QStringLiteral("tbHistoricoCancelamentoBaixa"),
                                                 QStringLiteral("Hist. Cancelamento Baixa"));
    {
        Q_HistoricoCancelamentoPagFor.SQL.SetText(QStringLiteral(
            "SELECT h.sequencial_pagamento, p.numero_pagamento, p.data_pagamento, m.modalidade_pagamento, "
            "CASE h.retorno WHEN 'E' THEN 'Enviado' WHEN 'O' THEN 'OK' WHEN 'R' THEN 'Rejeitado' WHEN 'F' THEN 'Finalizado' "
            "END AS retorno, h.data_baixa, h.usuario_cancelamento, h.data_cancelamento "
            "FROM erp_fin.historico_cancelamento_pagfor h "
            "LEFT JOIN erp_fin.pagamento_eletronico p ON p.sequencial_pagamento = h.sequencial_pagamento "
            "LEFT JOIN erp_fin.titulo_pagar_modalidade m ON m.id_titulo_pagar_modalidade = h.id_titulo_pagar_modalidade "
            "WHERE h.sequencial_titulo_pagar = :SEQUENCIAL "
            "ORDER BY h.data_cancelamento DESC, h.id_historico_cancelamento_pagfor DESC"));
        Q_HistoricoCancelamento.SQL.SetText(QStringLiteral(
            "SELECT data_criacao, usuario, data, valor FROM erp_fin.historico_cancelamento_liquida "
            "WHERE tipo = 'P' AND id_documento = :SEQUENCIAL ORDER BY data_criacao DESC, id_historico_cancelamento_liquida DESC"));
        DS_HistoricoCancelamentoPagFor.SetDataSet(&Q_HistoricoCancelamentoPagFor);
        DS_HistoricoCancelamento.SetDataSet(&Q_HistoricoCancelamento);
        DBGrid_CancelamentoPagFor = new TDBGrid(TabSheet7, QStringLiteral("DBGrid_CancelamentoPagFor"));
        DBGrid_CancelamentoPagFor->SetDataSource(&DS_HistoricoCancelamentoPagFor);
        DBGrid_CancelamentoPagFor->SetReadOnly(true);
        for (const auto &[c, t] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"SEQUENCIAL_PAGAMENTO", "Chave"}, {"NUMERO_PAGAMENTO", "Número Pagamento"},
                 {"DATA_PAGAMENTO", "Data Pagamento"}, {"MODALIDADE_PAGAMENTO", "Modalidade"}, {"RETORNO", "Retorno"},
                 {"DATA_BAIXA", "Data Baixa"}, {"USUARIO_CANCELAMENTO", "Usuário"}, {"DATA_CANCELAMENTO", "Data"}})
            DBGrid_CancelamentoPagFor->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
        (new QVBoxLayout(TabSheet7))->addWidget(DBGrid_CancelamentoPagFor);
        DBGrid_CancelamentoBaixa = new TDBGrid(tbHistoricoCancelamentoBaixa, QStringLiteral("DBGrid_CancelamentoBaixa"));
        DBGrid_CancelamentoBaixa->SetDataSource(&DS_HistoricoCancelamento);
        DBGrid_CancelamentoBaixa->SetReadOnly(true);
        for (const auto &[c, t] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"DATA_CRIACAO", "Cancelamento"}, {"USUARIO", "Usuário"}, {"DATA", "Baixa"}, {"VALOR", "Valor"}})
            DBGrid_CancelamentoBaixa->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
        (new QVBoxLayout(tbHistoricoCancelamentoBaixa))->addWidget(DBGrid_CancelamentoBaixa);
    }
    TabSheet3 = new TTabSheet(PageControl1, QStringLiteral("TabSheet3"), QStringLiteral("Histórico Pagamento"));
    {
        Q_Baixa.SQL.SetText(SqlHistoricoPagamento());
        DS_Baixa.SetDataSet(&Q_Baixa);
        DBGrid_Baixa = new TDBGrid(TabSheet3, QStringLiteral("DBGrid_Baixa"));
        DBGrid_Baixa->SetDataSource(&DS_Baixa);
        DBGrid_Baixa->SetReadOnly(true);
        for (const auto &[c, t] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"CONCILIADO", "Conc."}, {"DATA", "Data"}, {"CODIGO_TIPO_BAIXA", "Tipo"}, {"CIFRA", "Moeda"},
                 {"VALOR_BRUTO", "Bruto"}, {"ACRESCIMOS", "Acréscimos"}, {"DESCONTOS", "Descontos"},
                 {"VALOR_LIQUIDO", "Líquido"}, {"VALOR_COTACAO", "Cotação"}, {"CODIGO_BANCO", "Banco"},
                 {"CODIGO_AGENCIA", "Agência"}, {"NUMERO_CONTA", "Conta"}, {"SITUACAO", "Situação"},
                 {"DOCUMENTO", "Documento"}, {"OBSERVACAO", "Observações"}, {"USUARIO", "Usuário"},
                 {"DATA_CRIACAO", "Data Criação"}})
            DBGrid_Baixa->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
        auto *lh = new QVBoxLayout(TabSheet3);
        lh->addWidget(DBGrid_Baixa, 1);
        auto rotulo = [&](const char *nome) {
            auto *l = new TLabel(TabSheet3, QString::fromLatin1(nome));
            lh->addWidget(l);
            return l;
        };
        L_LiquidadoNacional = rotulo("L_LiquidadoNacional");
        L_LiquidadoEstrangeira1 = rotulo("L_LiquidadoEstrangeira1");
        L_LiquidadoEstrangeira2 = rotulo("L_LiquidadoEstrangeira2");
        L_EmAberto = rotulo("L_EmAberto");
        B_ImprimeHistorico = new TSpeedButton(TabSheet3, QStringLiteral("B_ImprimeHistorico"));
        B_ImprimeHistorico->SetCaption(QStringLiteral("Im&prime"));
        B_ImprimeHistorico->SetHint(QStringLiteral("Imprime Histórico Pagamento"));
        B_ImprimeHistorico->OnClick = [this](TObject *) { ImprimeHistoricoPagamento(F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt()); };
        lh->addWidget(B_ImprimeHistorico);
        // the grid's menu prints as the button does, and only while the button may
        pmHistorico = new TPopupMenu(this, QStringLiteral("pmHistorico"));
        Imprime2 = pmHistorico->Add(QStringLiteral("Imprime2"), QStringLiteral("Imprime"), TextToShortCut(QStringLiteral("Ctrl+P")));
        Imprime2->OnClick = [this](TObject *) {
            if (B_ImprimeHistorico->isEnabled())
                B_ImprimeHistorico->Click();
        };
        DBGrid_Baixa->SetPopupMenu(pmHistorico);
    }
    tbModalidade = new TTabSheet(PageControl1, QStringLiteral("tbModalidade"), QStringLiteral("Modalidade Pagamento"));
    {
        Q_Titulo_Modalidade.SQL.SetText(QStringLiteral(
            "SELECT m.id_titulo_pagar_modalidade, m.codigo_banco AS codigo_banco_modalidade, bm.nome AS banco_modalidade, "
            "m.modalidade_pagamento, m.descricao_modalidade, m.valor, m.razao_social_favorecido, "
            "m.codigo_banco_fornecedor, bc.nome AS banco_credito "
            "FROM erp_fin.titulo_pagar_modalidade m "
            "LEFT JOIN erp_fin.banco bm ON bm.codigo_banco = m.codigo_banco "
            "LEFT JOIN erp_fin.banco bc ON bc.codigo_banco::text = ltrim(m.codigo_banco_fornecedor, '0') "
            "WHERE m.sequencial_titulo_pagar = :SEQUENCIAL ORDER BY m.id_titulo_pagar_modalidade"));
        DS_Titulo_Modalidade.SetDataSet(&Q_Titulo_Modalidade);
        DBGrid_Modalidade = new TDBGrid(tbModalidade, QStringLiteral("DBGrid_Modalidade"));
        DBGrid_Modalidade->SetDataSource(&DS_Titulo_Modalidade);
        DBGrid_Modalidade->SetReadOnly(true);
        for (const auto &[c, t] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"CODIGO_BANCO_MODALIDADE", "Banco"}, {"BANCO_MODALIDADE", "Banco Pagador"},
                 {"MODALIDADE_PAGAMENTO", "Modalidade"}, {"DESCRICAO_MODALIDADE", "Descrição"}, {"VALOR", "Valor"},
                 {"RAZAO_SOCIAL_FAVORECIDO", "Favorecido"}, {"BANCO_CREDITO", "Banco Crédito"}})
            DBGrid_Modalidade->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
        auto *lm = new QVBoxLayout(tbModalidade);
        lm->addWidget(DBGrid_Modalidade, 1);
        auto rotulo = [&](const char *nome) {
            auto *l = new TLabel(tbModalidade, QString::fromLatin1(nome));
            lm->addWidget(l);
            return l;
        };
        L_TotalLancado = rotulo("L_TotalLancado");
        L_TotalLiquidado = rotulo("L_TotalLiquidado");
        L_TotalRejeitado = rotulo("L_TotalRejeitado");
        L_TotalModalidade = rotulo("L_TotalModalidade");
        L_ModalidadeBaixada = rotulo("L_ModalidadeBaixada");
        auto *botoes = new QHBoxLayout;
        B_AdicionaModalidade = new TSpeedButton(tbModalidade, QStringLiteral("B_AdicionaModalidade"));
        B_AdicionaModalidade->SetCaption(QStringLiteral("Ad&iciona"));
        B_AdicionaModalidade->OnClick = [this](TObject *s) { B_AdicionaModalidadeClick(s); };
        B_ModificaModalidade = new TSpeedButton(tbModalidade, QStringLiteral("B_ModificaModalidade"));
        B_ModificaModalidade->SetCaption(QStringLiteral("&Modifica"));
        B_ModificaModalidade->OnClick = [this](TObject *s) { B_ModificaModalidadeClick(s); };
        B_ExcluiModalidade = new TSpeedButton(tbModalidade, QStringLiteral("B_ExcluiModalidade"));
        B_ExcluiModalidade->SetCaption(QStringLiteral("Excl&ui"));
        B_ExcluiModalidade->OnClick = [this](TObject *s) { B_ExcluiModalidadeClick(s); };
        botoes->addWidget(B_AdicionaModalidade);
        botoes->addWidget(B_ModificaModalidade);
        botoes->addWidget(B_ExcluiModalidade);
        botoes->addStretch(1);
        lm->addLayout(botoes);
        // the grid's menu runs the three buttons while each is enabled
        pmModalidade = new TPopupMenu(this, QStringLiteral("pmModalidade"));
        for (auto [nome, rotulo, tecla, botao] : std::initializer_list<std::tuple<const char *, const char *, const char *, TSpeedButton *>>{
                 {"Adiciona1", "Ad&iciona", "Ins", B_AdicionaModalidade},
                 {"Modifica1", "&Modifica", "Enter", B_ModificaModalidade},
                 {"Exclui1", "Excl&ui", "Ctrl+Del", B_ExcluiModalidade}})
            pmModalidade->Add(QString::fromLatin1(nome), QString::fromUtf8(rotulo), TextToShortCut(QString::fromLatin1(tecla)))
                ->OnClick = [botao](TObject *) {
                if (botao->isEnabled())
                    botao->Click();
            };
        DBGrid_Modalidade->SetPopupMenu(pmModalidade);
        DBGrid_Modalidade->OnDblClick = [this](TObject *) {
            if (B_ModificaModalidade->isEnabled())
                B_ModificaModalidade->Click();
        };
        auto *carteira = new QFormLayout;
        DBEdit_ValorCarteira = edit(tbModalidade, carteira, "DBEdit_ValorCarteira", "VALOR_CARTEIRA", "Valor Carteira");
        lm->addLayout(carteira);
    }
    {
        auto *fv = new QFormLayout(tbFavorecido);
        DBEdit_Favorecido = edit(tbFavorecido, fv, "DBEdit_Favorecido", "CODIGO_FAVORECIDO", "Favorecido");
        B_Favorecido = new TSpeedButton(tbFavorecido, QStringLiteral("B_Favorecido"));
        B_Favorecido->SetCaption(QStringLiteral("..."));
        DBEdit_Favorecido->SetLookupButton(B_Favorecido);
        fv->addRow(QString(), B_Favorecido);
        B_Favorecido->OnClick = [this](TObject *s) { B_FavorecidoClick(s); };
        for (auto [rotulo, nome, destino] : std::initializer_list<std::tuple<const char *, const char *, TLabel **>>{
                 {"Razão Social", "L_RazaoFavorecido", &L_RazaoFavorecido}, {"CNPJ", "L_CgcFavorecido", &L_CgcFavorecido},
                 {"Banco", "L_BancoFav", &L_BancoFav}, {"Agência", "L_AgenciaFav", &L_AgenciaFav},
                 {"Conta", "L_ContaFav", &L_ContaFav}}) {
            *destino = new TLabel(tbFavorecido, QString::fromLatin1(nome));
            fv->addRow(QString::fromUtf8(rotulo), *destino);
        }
        DBEdit_Favorecido->OnExit = [this](TObject *s) { DBEdit_FavorecidoExit(s); };
    }
    TabSheet6 = new TTabSheet(PageControl1, QStringLiteral("TabSheet6"), QStringLiteral("Nota Entrada"));
    Q_NotaEntrada.SQL.SetText(QStringLiteral(
        "SELECT n.sequencial_nota_entrada, n.nota_entrada, n.valor_total, n.valor_total AS valor_pago "
        "FROM erp_mat.nota_entrada n JOIN erp_fin.titulo_pagar t ON t.sequencial_nota_entrada = n.sequencial_nota_entrada "
        "WHERE t.sequencial_titulo_pagar = :SEQUENCIAL UNION "
        "SELECT n.sequencial_nota_entrada, n.nota_entrada, n.valor_total, v.valor_pago FROM erp_mat.vencimentos_nota v "
        "JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = v.sequencial_nota_entrada "
        "WHERE v.sequencial_titulo_pagar = :SEQUENCIAL ORDER BY 2"));
    DS_NotaEntrada.SetDataSet(&Q_NotaEntrada);
    DBGrid_NotaEntrada = new TDBGrid(TabSheet6, QStringLiteral("DBGrid_NotaEntrada"));
    DBGrid_NotaEntrada->SetDataSource(&DS_NotaEntrada);
    DBGrid_NotaEntrada->SetReadOnly(true);
    DBGrid_NotaEntrada->AddColumn(QStringLiteral("NOTA_ENTRADA"), QStringLiteral("Nota"));
    DBGrid_NotaEntrada->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"));
    DBGrid_NotaEntrada->AddColumn(QStringLiteral("VALOR_PAGO"), QStringLiteral("Valor Pago"));
    {
        auto *ln = new QVBoxLayout(TabSheet6);
        ln->addWidget(DBGrid_NotaEntrada);
        auto *bn = new QHBoxLayout;
        B_Vencimentos = new TSpeedButton(TabSheet6, QStringLiteral("B_Vencimentos"), QStringLiteral("&Vencimentos"));
        B_Vencimentos->SetHint(QStringLiteral("Vencimentos da nota de entrada"));
        B_AnexosNota = new TSpeedButton(TabSheet6, QStringLiteral("B_AnexosNota"), QStringLiteral(" &Anexos"));
        B_AnexosNota->SetHint(QStringLiteral("Anexos da nota de entrada e dos seus títulos"));
        bn->addWidget(B_Vencimentos);
        bn->addWidget(B_AnexosNota);
        bn->addStretch(1);
        ln->addLayout(bn);
        // " &Anexos" follows the invoice list: enabled exactly while it has rows.
        auto habilita = [this](TDataSet *) { B_AnexosNota->SetEnabled(Q_NotaEntrada.Active() && !Q_NotaEntrada.IsEmpty()); };
        Q_NotaEntrada.AfterOpen = habilita;
        Q_NotaEntrada.AfterScroll = habilita;
        Q_NotaEntrada.AfterClose = habilita;
        B_AnexosNota->SetEnabled(false);
        B_Vencimentos->OnClick = [this](TObject *s) { B_VencimentosClick(s); };
        B_AnexosNota->OnClick = [this](TObject *s) { B_AnexosNotaClick(s); };
    }
    ClientLayout()->addWidget(PageControl1, 1);

    auto *doc = new QFormLayout(TabSheet1);
    DBDate_Emissao = data(TabSheet1, doc, "DBDate_Emissao", "DATA_EMISSAO", "Emissão");
    DBDate_VencimentoOriginal = data(TabSheet1, doc, "DBDate_VencimentoOriginal", "DATA_VENCIMENTO_ORIGINAL", "Vencto Original");
    DBDate_Vencimento = data(TabSheet1, doc, "DBDate_Vencimento", "DATA_VENCIMENTO", "Vencimento");
    DBEdit_Indice = edit(TabSheet1, doc, "DBEdit_Indice", "CODIGO_INDICE", "Moeda");
    B_Indice = new TSpeedButton(TabSheet1, QStringLiteral("B_Indice"));
    B_Indice->SetCaption(QStringLiteral("..."));
    DBEdit_Indice->SetLookupButton(B_Indice);
    doc->addRow(QString(), B_Indice);
    L_CotacaoDia = new TLabel(TabSheet1, QStringLiteral("L_CotacaoDia"));
    doc->addRow(QStringLiteral("Cotação Dia"), L_CotacaoDia);
    DBDate_FechamentoCambio = data(TabSheet1, doc, "DBDate_FechamentoCambio", "DATA_FECHAMENTO_CAMBIO", "Fechamento Câmbio");
    DBEdit_ValorFechamentoCambio = edit(TabSheet1, doc, "DBEdit_ValorFechamentoCambio", "VALOR_FECHAMENTO_CAMBIO", "Taxa");
    DBEdit_Valor = edit(TabSheet1, doc, "DBEdit_Valor", "VALOR", "Valor");
    DBEdit_JurosMulta = edit(TabSheet1, doc, "DBEdit_JurosMulta", "JUROS_MULTA", "Multa %");
    DBEdit_Multa = edit(TabSheet1, doc, "DBEdit_Multa", "MULTA", "Multa");
    DBEdit_JurosMora = edit(TabSheet1, doc, "DBEdit_JurosMora", "JUROS_MORA", "Mora Diária %");
    DBEdit_MoraDiaria = edit(TabSheet1, doc, "DBEdit_MoraDiaria", "MORA_DIARIA", "Mora Diária");
    DBEdit_ValorJuros = edit(TabSheet1, doc, "DBEdit_ValorJuros", "VALOR_JUROS", "Valor Juros");
    DBEdit_Desconto = edit(TabSheet1, doc, "DBEdit_Desconto", "DESCONTO", "Desconto");
    DBCombo_TipoDesconto = new TDBComboBox(TabSheet1, QStringLiteral("DBCombo_TipoDesconto"));
    DBCombo_TipoDesconto->Items->Add(QStringLiteral("%"));
    DBCombo_TipoDesconto->Items->Add(QStringLiteral("$"));
    DBCombo_TipoDesconto->SetDataSource(ds);
    DBCombo_TipoDesconto->SetDataField(QStringLiteral("DESC_TIPO_DESCONTO"));
    doc->addRow(QString(), DBCombo_TipoDesconto);
    DBDate_DataDesconto = data(TabSheet1, doc, "DBDate_DataDesconto", "DATA_DESCONTO", "Até");
    DBEdit_DescontoDiario = edit(TabSheet1, doc, "DBEdit_DescontoDiario", "DESCONTO_DIARIO", "Desconto Diário");
    DBEdit_Abatimento = edit(TabSheet1, doc, "DBEdit_Abatimento", "ABATIMENTO", "Abatimento");
    DBEdit_Abatimento->SetReadOnly(true);
    DBEdit_Despesas = edit(TabSheet1, doc, "DBEdit_Despesas", "DESPESAS", "Despesas");
    DBEdit_TaxaBoleto = edit(TabSheet1, doc, "DBEdit_TaxaBoleto", "TAXA_BOLETO", "Taxa de Boleto");
    DBEdit_ValorAtualizado = edit(TabSheet1, doc, "DBEdit_ValorAtualizado", "VALOR_ATUALIZADO", "Valor Atualizado");
    DBEdit_ValorAtualizado->SetReadOnly(true);
    DBEdit_ValorLiquido = edit(TabSheet1, doc, "DBEdit_ValorLiquido", "VALOR_LIQUIDO", "Valor Líquido");
    DBEdit_ValorLiquido->SetReadOnly(true);
    DBEdit_Banco = edit(TabSheet1, doc, "DBEdit_Banco", "CODIGO_BANCO", "Banco Portador");
    B_Banco = new TSpeedButton(TabSheet1, QStringLiteral("B_Banco"));
    B_Banco->SetCaption(QStringLiteral("..."));
    DBEdit_Banco->SetLookupButton(B_Banco);
    doc->addRow(QString(), B_Banco);
    DBEdit_NumeroBanco = edit(TabSheet1, doc, "DBEdit_NumeroBanco", "NUMERO_TITULO_BANCO", "Nº Título Banco");
    DBMemo_Observacao = new TDBMemo(TabSheet1, QStringLiteral("DBMemo_Observacao"));
    DBMemo_Observacao->SetDataSource(ds);
    DBMemo_Observacao->SetDataField(QStringLiteral("OBSERVACAO"));
    doc->addRow(QStringLiteral("Observação"), DBMemo_Observacao);
    DBEdit_ObservacaoPagfor = edit(TabSheet1, doc, "DBEdit_ObservacaoPagfor", "OBSERVACAO_PAGFOR",
                                   "Observação Pagamento Eletrônico");
    DBEdit_ObservacaoPagfor->setMaxLength(40);
    // who created, saw, approved and redirected the title, and when: read only, two lines of
    // pairs so the page still fits the screen
    {
        auto *trilha = new QGridLayout;
        int n = 0;
        for (auto [rotulo, usuario, nomeU, quando, nomeD, destinoU, destinoD] :
             std::initializer_list<std::tuple<const char *, const char *, const char *, const char *, const char *, TDBEdit **, TDBEdit **>>{
                 {"Criação", "USUARIO_CRIACAO", "DBEdit_UsuarioCriacao", "DATA_CRIACAO", "DBEdit_DataCriacao",
                  &DBEdit_UsuarioCriacao, &DBEdit_DataCriacao},
                 {"Visto", "USUARIO_VISTO", "DBEdit_UsuarioVisto", "DATA_VISTO", "DBEdit_DataVisto", &DBEdit_UsuarioVisto,
                  &DBEdit_DataVisto},
                 {"Aprovação", "USUARIO_APROVACAO", "DBEdit_UsuarioAprovacao", "DATA_APROVACAO", "DBEdit_DataAprovacao",
                  &DBEdit_UsuarioAprovacao, &DBEdit_DataAprovacao},
                 {"Redirecionamento", "USUARIO_REDIRECIONAMENTO", "DBEdit_UsuarioRedirecionamento",
                  "DATA_HORA_REDIRECIONAMENTO", "DBEdit_DataRedirecionamento", &DBEdit_UsuarioRedirecionamento,
                  &DBEdit_DataRedirecionamento}}) {
            const int linha = n / 2, coluna = (n % 2) * 3;
            ++n;
            trilha->addWidget(new TLabel(TabSheet1, QString::fromLatin1(nomeU) + QStringLiteral("_Rotulo"), QString::fromUtf8(rotulo)),
                              linha, coluna);
            for (auto [campo, nome, destino, deslocamento] : std::initializer_list<std::tuple<const char *, const char *, TDBEdit **, int>>{
                     {usuario, nomeU, destinoU, 1}, {quando, nomeD, destinoD, 2}}) {
                auto *e = new TDBEdit(TabSheet1, QString::fromLatin1(nome));
                e->SetDataSource(ds);
                e->SetDataField(QString::fromLatin1(campo));
                e->SetReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
                trilha->addWidget(e, linha, coluna + deslocamento);
                *destino = e;
            }
        }
        doc->addRow(trilha);
    }

    // cost distribution, occurrences and attachments of the stored title
    Q_Custo_Titulo_Pagar.SQL.SetText(QStringLiteral(
        "/*PRG #4044*/ SELECT c.id_custo_titulo_pagar, c.sequencial_titulo_pagar, c.codigo_objeto_custo, c.codigo_empenho, "
        "c.valor, c.origem, c.observacao, c.id_historico, h.codigo_historico, h.descricao AS descricao_historico "
        "FROM erp_fin.custo_titulo_pagar c LEFT JOIN erp_fis.historico h ON h.id_historico = c.id_historico "
        "WHERE c.sequencial_titulo_pagar = :SEQUENCIAL ORDER BY c.codigo_objeto_custo, c.id_custo_titulo_pagar"));
    Q_Custo_Titulo_Pagar.SetCachedUpdates(true);
    UpdateCusto.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_objeto_custo, "
        "codigo_empenho, valor, observacao, id_historico) VALUES (:ID_CUSTO_TITULO_PAGAR, :SEQUENCIAL_TITULO_PAGAR, "
        ":CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, coalesce(:VALOR, 0), :OBSERVACAO, :ID_HISTORICO)"));
    UpdateCusto.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_fin.custo_titulo_pagar SET sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR, "
        "codigo_objeto_custo = :CODIGO_OBJETO_CUSTO, codigo_empenho = :CODIGO_EMPENHO, valor = coalesce(:VALOR, 0), "
        "observacao = :OBSERVACAO, id_historico = :ID_HISTORICO WHERE id_custo_titulo_pagar = :OLD_ID_CUSTO_TITULO_PAGAR"));
    UpdateCusto.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fin.custo_titulo_pagar WHERE id_custo_titulo_pagar = :OLD_ID_CUSTO_TITULO_PAGAR"));
    Q_Custo_Titulo_Pagar.SetUpdateObject(&UpdateCusto);
    Q_Custo_Titulo_Pagar.AfterInsert = [this](TDataSet *d) {
        const qint64 titulo = F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();
        d->FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR"))->SetAsLargeInt(
            ProximoSequencial(QStringLiteral("erp_fin.sq_custo_titulo_pagar")));
        d->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsLargeInt(titulo);
        d->FieldByName(QStringLiteral("VALOR"))->SetAsCurrency(F("VALOR")->AsCurrency() - TotalDistribuido(titulo));
    };
    Q_Custo_Titulo_Pagar.BeforePost = [this](TDataSet *d) { Q_Custo_Titulo_PagarBeforePost(d); };
    Q_Custo_Titulo_Pagar.BeforeDelete = [this](TDataSet *d) { Q_Custo_Titulo_PagarBeforeDelete(d); };
    DS_Custo_Titulo_Pagar.SetDataSet(&Q_Custo_Titulo_Pagar);
    DBGrid_Custo = new TDBGrid(TabSheet2, QStringLiteral("DBGrid_Custo"));
    DBGrid_Custo->SetDataSource(&DS_Custo_Titulo_Pagar);
    DBGrid_Custo->SetReadOnly(true);
    for (const auto &[c, t] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CODIGO_EMPENHO", "Empenho"}, {"CODIGO_OBJETO_CUSTO", "Objeto Custo"}, {"VALOR", "Valor"},
             {"OBSERVACAO", "Observação"}})
        DBGrid_Custo->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    auto *lc = new QVBoxLayout(TabSheet2);
    lc->addWidget(DBGrid_Custo);
    auto *bc = new QHBoxLayout;
    auto botao = [](QWidget *pai, QHBoxLayout *l, const char *nome, const char *titulo) {
        auto *b = new TSpeedButton(pai, QString::fromLatin1(nome));
        b->SetCaption(QString::fromUtf8(titulo));
        l->addWidget(b);
        return b;
    };
    E_Tabela = new TEdit(TabSheet2, QStringLiteral("E_Tabela"));
    E_Tabela->setValidator(new QIntValidator(0, 999999999, E_Tabela));
    E_Tabela->setPlaceholderText(QStringLiteral("Tabela"));
    bc->addWidget(E_Tabela);
    L_Tabela = new TLabel(TabSheet2, QStringLiteral("L_Tabela"));
    bc->addWidget(L_Tabela);
    E_Tabela->OnExit = [this](TObject *) {
        L_Tabela->SetCaption(Primeiro(QStringLiteral("SELECT descricao FROM erp_ger.tabela_rateio WHERE id_tabela_rateio = :T"),
                                      {{"T", E_Tabela->Text().trimmed().toLongLong()}}).toString());
    };
    B_AplicaTabela = botao(TabSheet2, bc, "B_AplicaTabela", "Aplica");
    B_AplicaTabela->OnClick = [this](TObject *) { AplicaTabelaRateio(); };
    B_AdicionaCusto = botao(TabSheet2, bc, "B_AdicionaCusto", "A&diciona");
    B_ModificaCusto = botao(TabSheet2, bc, "B_ModificaCusto", "M&odifica");
    B_ExcluiCusto = botao(TabSheet2, bc, "B_ExcluiCusto", "E&xclui");
    lc->addLayout(bc);

    Q_HistoricoOcorrencia.SQL.SetText(QStringLiteral(
        "SELECT h.id_historico_ocorrencia, h.data, h.usuario, h.id_ocorrencia_pagar, o.descricao AS descricao_ocorrencia, "
        "h.complemento, substr(h.observacao, 1, 250) AS observacao_mostrar FROM erp_fin.historico_ocorrencia h "
        "LEFT JOIN erp_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar "
        "WHERE h.sequencial_titulo_pagar = :SEQUENCIAL ORDER BY h.data_criacao, h.id_historico_ocorrencia"));
    Q_HistoricoOcorrencia.SQL.SetText(Q_HistoricoOcorrencia.SQL.Text().replace(
        QStringLiteral("h.id_historico_ocorrencia, h.data,"),
        QStringLiteral("h.id_historico_ocorrencia, h.sequencial_titulo_pagar, h.data_criacao, h.observacao, h.data,")));
    Q_HistoricoOcorrencia.SetCachedUpdates(true);
    UpdateOcorrencia.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, sequencial_titulo_pagar, "
        "data, usuario, complemento, observacao, data_criacao) VALUES (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, "
        ":SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)"));
    UpdateOcorrencia.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_fin.historico_ocorrencia SET id_ocorrencia_pagar = :ID_OCORRENCIA_PAGAR, complemento = :COMPLEMENTO, "
        "observacao = :OBSERVACAO WHERE id_historico_ocorrencia = :OLD_ID_HISTORICO_OCORRENCIA"));
    UpdateOcorrencia.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fin.historico_ocorrencia WHERE id_historico_ocorrencia = :OLD_ID_HISTORICO_OCORRENCIA"));
    Q_HistoricoOcorrencia.SetUpdateObject(&UpdateOcorrencia);
    Q_HistoricoOcorrencia.AfterInsert = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA"))->SetAsLargeInt(
            ProximoSequencial(QStringLiteral("erp_fin.sq_historico_ocorrencia")));
        d->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsLargeInt(F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt());
        d->FieldByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
        const TDateTime agora = DataHoraServidor();
        d->FieldByName(QStringLiteral("DATA"))->SetAsDateTime(DateOf(agora));
        d->FieldByName(QStringLiteral("DATA_CRIACAO"))->SetAsDateTime(agora);
    };
    Q_HistoricoOcorrencia.BeforeDelete = [](TDataSet *d) { VerificaExclusaoOcorrencia(d); };
    DS_HistoricoOcorrencia.SetDataSet(&Q_HistoricoOcorrencia);
    DBGrid_Ocorrencia = new TDBGrid(TabSheet5, QStringLiteral("DBGrid_Ocorrencia"));
    DBGrid_Ocorrencia->SetDataSource(&DS_HistoricoOcorrencia);
    DBGrid_Ocorrencia->SetReadOnly(true);
    for (const auto &[c, t] : std::initializer_list<std::pair<const char *, const char *>>{
             {"ID_HISTORICO_OCORRENCIA", "Id"}, {"DATA", "Data"}, {"USUARIO", "Usuário"},
             {"ID_OCORRENCIA_PAGAR", "Ocorrência"}, {"DESCRICAO_OCORRENCIA", "Descrição"},
             {"COMPLEMENTO", "Complemento"}, {"OBSERVACAO_MOSTRAR", "Observação"}})
        DBGrid_Ocorrencia->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    // A click on the occurrence's description shows its note.
    DBGrid_Ocorrencia->OnCellClick = [this](TColumn *coluna) {
        if (coluna == DBGrid_Ocorrencia->Columns(4))
            MostraObservacaoOcorrencia();
    };
    auto *lo = new QVBoxLayout(TabSheet5);
    lo->addWidget(DBGrid_Ocorrencia);
    auto *bo = new QHBoxLayout;
    B_AdicionaOcorrencia = botao(TabSheet5, bo, "B_AdicionaOcorrencia", "Adiciona");
    B_ExcluiOcorrencia = botao(TabSheet5, bo, "B_ExcluiOcorrencia", "Exclui");
    lo->addLayout(bo);

    Q_TituloPagarAnexos.SQL.SetText(QStringLiteral(
        "SELECT id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, nome_arquivo, NULL::bytea AS arquivo "
        "FROM erp_fin.titulo_pagar_anexos WHERE sequencial_titulo_pagar = :SEQUENCIAL ORDER BY id_titulo_pagar_anexos"));
    Q_TituloPagarAnexos.SetCachedUpdates(true);
    UpdateAnexos.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, nome_arquivo, "
        "arquivo, usuario) VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO, :ARQUIVO, "
        "upper(session_user))"));
    // a modification without a newly chosen file keeps the stored bytes
    UpdateAnexos.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_fin.titulo_pagar_anexos SET descricao = :DESCRICAO, nome_arquivo = :NOME_ARQUIVO, "
        "arquivo = coalesce(:ARQUIVO, arquivo) WHERE id_titulo_pagar_anexos = :OLD_ID_TITULO_PAGAR_ANEXOS"));
    UpdateAnexos.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fin.titulo_pagar_anexos WHERE id_titulo_pagar_anexos = :OLD_ID_TITULO_PAGAR_ANEXOS"));
    Q_TituloPagarAnexos.SetUpdateObject(&UpdateAnexos);
    Q_TituloPagarAnexos.AfterInsert = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->SetAsLargeInt(
            ProximoSequencial(QStringLiteral("erp_fin.sq_titulo_pagar_anexos")));
        d->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsLargeInt(F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt());
    };
    DS_TituloPagarAnexos.SetDataSet(&Q_TituloPagarAnexos);
    DBGrid_Anexos = new TDBGrid(tabAnexos, QStringLiteral("DBGrid_Anexos"));
    DBGrid_Anexos->SetDataSource(&DS_TituloPagarAnexos);
    DBGrid_Anexos->SetReadOnly(true);
    DBGrid_Anexos->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    DBGrid_Anexos->AddColumn(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Arquivo"));
    B_AbreAnexo = new TSpeedButton(tabAnexos, QStringLiteral("B_AbreAnexo"));
    B_AbreAnexo->SetCaption(QStringLiteral("&Abrir"));
    auto *la = new QVBoxLayout(tabAnexos);
    la->addWidget(DBGrid_Anexos);
    auto *ba = new QHBoxLayout;
    ba->addWidget(B_AbreAnexo);
    B_AdicionaAnexo = botao(tabAnexos, ba, "B_AdicionaAnexo", "&Adiciona");
    B_ModificaAnexo = botao(tabAnexos, ba, "B_ModificaAnexo", "&Modifica");
    B_ExcluiAnexo = botao(tabAnexos, ba, "B_ExcluiAnexo", "E&xclui   ");
    la->addLayout(ba);

    b_parcela = new TSpeedButton(ToolBar1, QStringLiteral("b_parcela"));
    b_parcela->SetCaption(QStringLiteral("G&erar Parcelas"));
    b_parcela->SetHint(QStringLiteral("Gera as parcelas do Título"));

    DBEdit_Especie->OnExit = [this](TObject *s) { DBEdit_EspecieExit(s); };
    DBEdit_Numero->OnExit = [this](TObject *s) { DBEdit_NumeroExit(s); };
    DBEdit_Fornecedor->OnExit = [this](TObject *s) { DBEdit_FornecedorExit(s); };
    DBEdit_Empresa->OnExit = [this](TObject *s) { DBEdit_EmpresaExit(s); };
    DBEdit_EmpresaLocal->OnExit = [this](TObject *s) { DBEdit_EmpresaExit(s); };
    DBDate_VencimentoOriginal->OnExit = [this](TObject *s) { DBDate_VencimentoOriginalExit(s); };
    DBDate_Vencimento->OnExit = [this](TObject *s) { DBDate_VencimentoExit(s); };
    DBEdit_Indice->OnExit = [this](TObject *s) { DBEdit_IndiceExit(s); };
    DBEdit_Valor->OnExit = [this](TObject *s) {
        DBEdit_ValorExit(s);
        if (Editando() && MainTable->State() != dsInsert)
            GeraCustoTituloPagar();
    };
    DBEdit_JurosMulta->OnExit = [this](TObject *s) { DBEdit_JurosMultaExit(s); };
    DBEdit_Multa->OnExit = [this](TObject *) { VerificaDataDesconto(); Calcula_Valor_Liquido(); };
    DBEdit_JurosMora->OnExit = [this](TObject *s) { DBEdit_JurosMoraExit(s); };
    DBEdit_MoraDiaria->OnExit = [this](TObject *) { Calcula_Valor_Liquido(); };
    DBEdit_ValorJuros->OnExit = [this](TObject *s) { DBEdit_ValorJurosExit(s); };
    DBEdit_Desconto->OnExit = [this](TObject *s) { DBEdit_DescontoExit(s); };
    DBCombo_TipoDesconto->OnClick = [this](TObject *) { Calcula_Valor_Liquido(); };
    DBEdit_DescontoDiario->OnExit = [this](TObject *s) { DBEdit_DescontoDiarioExit(s); };
    DBDate_DataDesconto->OnExit = [this](TObject *s) { DBDate_DataDescontoExit(s); };
    DBEdit_TaxaBoleto->OnExit = [this](TObject *) { Calcula_Valor_Liquido(); };
    DBEdit_Banco->OnExit = [this](TObject *s) { DBEdit_BancoExit(s); };
    b_parcela->OnClick = [this](TObject *s) { b_parcelaClick(s); };
    RG_Origem->OnClick = [this](TObject *s) { RG_OrigemClick(s); };
    B_Fornecedor->OnClick = [this](TObject *s) { B_FornecedorClick(s); };
    B_Banco->OnClick = [this](TObject *s) { B_BancoClick(s); };
    B_Especie->OnClick = [this](TObject *s) { B_EspecieClick(s); };
    B_Indice->OnClick = [this](TObject *s) { B_IndiceClick(s); };
    B_Empresa->OnClick = [this](TObject *s) { B_EmpresaClick(s); };
    B_EmpresaLocal->OnClick = [this](TObject *s) { B_EmpresaClick(s); };
    DBEdit_ValorFechamentoCambio->OnExit = [this](TObject *s) { DBEdit_ValorExit(s); };

    B_AbreAnexo->OnClick = [this](TObject *s) { B_AbreAnexoClick(s); };
    B_AdicionaCusto->OnClick = [this](TObject *s) { B_AdicionaCustoClick(s); };
    B_ModificaCusto->OnClick = [this](TObject *s) { B_ModificaCustoClick(s); };
    B_ExcluiCusto->OnClick = [this](TObject *s) { B_ExcluiCustoClick(s); };
    DBGrid_Custo->OnDblClick = [this](TObject *s) { B_ModificaCustoClick(s); };
    B_AdicionaOcorrencia->OnClick = [this](TObject *s) { B_AdicionaOcorrenciaClick(s); };
    B_ExcluiOcorrencia->OnClick = [this](TObject *s) { B_ExcluiOcorrenciaClick(s); };
    B_AdicionaAnexo->OnClick = [this](TObject *s) { B_AdicionaAnexoClick(s); };
    B_ModificaAnexo->OnClick = [this](TObject *s) { B_ModificaAnexoClick(s); };
    B_ExcluiAnexo->OnClick = [this](TObject *s) { B_ExcluiAnexoClick(s); };
    DBGrid_Anexos->OnDblClick = [this](TObject *s) { B_AbreAnexoClick(s); };
    FirstTabField = RG_Origem;

    F_GerarParcelasContasPagar = CreateForm<TF_GerarParcelasContasPagar>(this, this);
    F_Titulo_Pagar_Detalhe_Custo = CreateForm<TF_Titulo_Pagar_Detalhe_Custo>(this, &DS_Custo_Titulo_Pagar);
    F_Titulo_Pagar_Detalhe_Ocorrencia = CreateForm<TF_Titulo_Pagar_Detalhe_Ocorrencia>(this, &DS_HistoricoOcorrencia);
    Q_HistoricoOcorrencia.BeforePost = [this](TDataSet *d) { F_Titulo_Pagar_Detalhe_Ocorrencia->OcorrenciaBeforePost(d); };
    F_Titulo_Pagar_Detalhe_Anexos = CreateForm<TF_Titulo_Pagar_Detalhe_Anexos>(this, &DS_TituloPagarAnexos);
    Q_TituloPagarAnexos.BeforePost = [this](TDataSet *d) { F_Titulo_Pagar_Detalhe_Anexos->AnexosBeforePost(d); };
    Q_TituloPagarAnexos.AfterPost = [this](TDataSet *d) { F_Titulo_Pagar_Detalhe_Anexos->AnexosAfterPost(d); };
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe()
{
    for (TF_DetailGrid *d : std::initializer_list<TF_DetailGrid *>{F_Titulo_Pagar_Detalhe_Custo, F_Titulo_Pagar_Detalhe_Ocorrencia,
                                                                   F_Titulo_Pagar_Detalhe_Anexos})
        if (d)
            d->Free();
    for (TDBGrid *g : {DBGrid_Custo, DBGrid_Ocorrencia, DBGrid_Anexos, DBGrid_NotaEntrada})
        g->SetDataSource(nullptr);
}

TField *TF_Titulo_Pagar_Detalhe::F(const char *nome) const
{
    return MainTable->FieldByName(QString::fromLatin1(nome));
}

bool TF_Titulo_Pagar_Detalhe::Editando() const
{
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

void TF_Titulo_Pagar_Detalhe::FocaCampo(const QString &nome)
{
    if (auto *w = findChild<QWidget *>(nome); w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

void TF_Titulo_Pagar_Detalhe::Novo()
{
    TF_DetailGrid2::Novo();
}

void TF_Titulo_Pagar_Detalhe::FormShow(TObject *Sender)
{
    MainTable = &Lista->Q_TituloPagar;
    PageControl1->SetActivePage(TabSheet1);
    gerou_parcela = false;
    m_desvinculaNotas = false;
    m_alterando = MainTable->State() == dsEdit;
    MostraFavorecido();
    MostraFornecedor();
    m_favorecidoAntes = F("CODIGO_FAVORECIDO")->AsVariant();
    AbreDetalhes();
    RG_OrigemChange();
    if (Editando() && F("ORIGEM")->AsString().isEmpty())
        F("ORIGEM")->SetAsString(QStringLiteral("M"));
    if (Primeiro(QStringLiteral("SELECT pedido_cheque FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :T"),
                 {{"T", F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt()}}).toInt() == 1)
        MessageDlg(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"), mtInformation, {mbOK});
    AtivaDesativaControle();
    MostraRetencao();
    // the currency is locked once the title has settlements
    DBEdit_Indice->SetEnabled(F("DATA_BAIXA")->IsNull());
    // the day's quote of a currency other than the installation's two
    const QVariant nacional = RetornaConfiguracao(QStringLiteral("moeda_nacional"));
    const QVariant estrangeira = RetornaConfiguracao(QStringLiteral("moeda_estrangeira1"));
    const QString indice = F("CODIGO_INDICE")->AsString();
    L_CotacaoDia->SetVisible(!indice.isEmpty() && indice != nacional.toString() && indice != estrangeira.toString());
    L_CotacaoDia->SetCaption(F("COTACAO_DIA")->AsString());
    if (MainTable->State() == dsInsert)
        DBDate_Emissao->SetEnabled(Lista->habilitarDataEmissao(MainTable));
    AtualizaPainelFechamentoCambio();
    if (F("ORIGEM")->AsString() == "L") {
        for (QWidget *w : std::initializer_list<QWidget *>{
                 RG_Origem, DBEdit_Empresa, DBEdit_EmpresaLocal, DBEdit_Especie, DBEdit_Numero, DBEdit_Fornecedor,
                 DBDate_Emissao, DBDate_VencimentoOriginal, DBDate_Vencimento, DBEdit_Indice, DBEdit_Valor,
                 DBEdit_JurosMulta, DBEdit_Multa, DBEdit_JurosMora, DBEdit_MoraDiaria, DBEdit_ValorJuros, DBEdit_Banco,
                 DBEdit_NumeroBanco, DBEdit_Despesas, DBEdit_DescontoDiario, DBEdit_Desconto, DBCombo_TipoDesconto,
                 DBDate_DataDesconto, DBEdit_TaxaBoleto, DBMemo_Observacao})
            w->setEnabled(false);
    }
    if (F("ORIGEM")->AsString() == "M") {
        DBEdit_Empresa->SetEnabled(false);
        DBEdit_Fornecedor->SetEnabled(false);
    }
    const bool unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{E_Tabela, L_Tabela, B_AplicaTabela})
        w->setVisible(unificado);
    // goods return: the title of the return, with its company, party and value
    if (Lista->utiliza_devolucao == 1 && MainTable->State() == dsInsert) {
        F("CODIGO_EMPRESA")->SetAsLargeInt(Lista->v_EmpresaDevolucao);
        F("CODIGO_FORNECEDOR")->SetAsLargeInt(Lista->v_ClienteDevolucao);
        F("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(
            Primeiro(QStringLiteral("SELECT razao_social FROM erp_mat.fornecedor WHERE codigo_fornecedor = :F"),
                     {{"F", Lista->v_ClienteDevolucao}}).toString());
        F("VALOR")->SetAsCurrency(Lista->v_ValorDevolucao);
        F("DATA_EMISSAO")->SetAsDateTime(DataHoraServidor());
        B_Novo->SetEnabled(false);
    }
    TF_DetailGrid2::FormShow(Sender);
    if (Lista->utiliza_devolucao == 1 && MainTable->State() == dsInsert)
        FocaCampo(QStringLiteral("DBEdit_Numero"));
}

void TF_Titulo_Pagar_Detalhe::MostraRetencao()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT n.retencao_pagamento, n.nota_entrada, n.chave_acesso FROM erp_fin.titulo_pagar t\n"
        "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = t.sequencial_nota_entrada\n"
        " WHERE t.sequencial_titulo_pagar = :T AND n.retencao_pagamento IS NOT NULL"));
    q.ParamByName(QStringLiteral("T"))->SetAsVariant(F("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    q.Open();
    const bool retido = !q.IsEmpty() && MainTable->State() != dsInsert;
    P_Retencao->setVisible(retido);
    if (retido)
        L_Retencao->SetCaption(QStringLiteral("Título retido da aprovação e do pagamento: %1 (nota de entrada %2, chave de acesso "
                                              "%3, importada sem consulta da chave na SEFAZ nem conferência do certificado com as "
                                              "autoridades certificadoras em que a empresa confia).")
                                   .arg(q.Fields[0]->AsString(), q.Fields[1]->AsString(), q.Fields[2]->AsString()));
    // the header's rows laid out again at once, the reason's row shown or gone
    if (QLayout *l = layout())
        l->activate();
}

void TF_Titulo_Pagar_Detalhe::B_ConfirmaAutorizacaoClick(TObject *)
{
    const QVariant titulo = F("SEQUENCIAL_TITULO_PAGAR")->AsVariant();
    const QVariant nota = Primeiro(QStringLiteral("SELECT nota_entrada FROM erp_mat.nota_entrada n JOIN erp_fin.titulo_pagar t\n"
                                                  "    ON t.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
                                                  " WHERE t.sequencial_titulo_pagar = :T AND n.retencao_pagamento IS NOT NULL"),
                                   {{"T", titulo}});
    if (nota.isNull()) {
        MostraRetencao();
        return;
    }
    if (MessageDlg(QStringLiteral("A autorização da nota de entrada %1 não foi conferida: o arquivo foi importado sem consulta da "
                                  "chave na SEFAZ e sem conferência do certificado da assinatura. Confirma que o documento é "
                                  "autêntico (conferido no portal da SEFAZ ou com o fornecedor) e libera os títulos da nota para "
                                  "aprovação e pagamento?")
                       .arg(nota.toString()),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TQuery u;
    u.SQL.SetText(QStringLiteral(
        "UPDATE erp_mat.nota_entrada n SET retencao_pagamento = NULL, usuario_confirmacao_autorizacao = :U,\n"
        "       data_confirmacao_autorizacao = localtimestamp(0)\n"
        "  FROM erp_fin.titulo_pagar t\n"
        " WHERE t.sequencial_titulo_pagar = :T AND n.sequencial_nota_entrada = t.sequencial_nota_entrada\n"
        "   AND n.retencao_pagamento IS NOT NULL"));
    u.ParamByName(QStringLiteral("U"))->SetAsString(UsuarioAtual().trimmed().toUpper().left(30));
    u.ParamByName(QStringLiteral("T"))->SetAsVariant(titulo);
    u.ExecSQL();
    MostraRetencao();
}

void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle()
{
    const bool ativa = AtivaOuDesativa == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{
             DBEdit_EmpresaLocal, RG_Origem, DBEdit_Indice, DBEdit_JurosMulta, DBEdit_JurosMora, DBEdit_ValorJuros,
             DBEdit_Multa, DBEdit_MoraDiaria, DBEdit_DescontoDiario, DBEdit_Banco, DBEdit_NumeroBanco,
             DBEdit_Despesas, DBEdit_TaxaBoleto, DBEdit_Numero, DBEdit_Especie, DBEdit_Fornecedor, DBDate_Emissao,
             DBDate_VencimentoOriginal, DBDate_Vencimento, DBEdit_Valor, DBEdit_Desconto, DBCombo_TipoDesconto,
             DBDate_DataDesconto})
        w->setEnabled(ativa);
    DBMemo_Observacao->SetReadOnly(!ativa);
    b_parcela->SetEnabled(ativa ? b_parcela->Enabled() : true);
    B_Novo->SetEnabled(ativa);
}

void TF_Titulo_Pagar_Detalhe::AbreHistorico()
{
    const qint64 chave = F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();
    sql_baixa = SqlHistoricoPagamento();
    Q_Baixa.Close();
    Q_Baixa.SQL.SetText(sql_baixa);
    Q_Baixa.ParamByName("SEQUENCIAL")->SetAsLargeInt(chave);
    Q_Baixa.Open();
    const QDate hoje = DateTimeToQDate(DataHoraServidor());
    const HistoricoPagamento h = LeHistoricoPagamento(chave, hoje);
    const ResumoLiquidado r = LeResumoLiquidado(chave);
    const QString nacional = RetornaConfiguracao(QStringLiteral("moeda_nacional")).toString();
    const bool estrangeiro = !F("CODIGO_INDICE")->AsString().isEmpty() && F("CODIGO_INDICE")->AsString() != nacional;
    const LegendasResumo legendas = LegendasDoResumo(r, F("CIFRA")->AsString(), estrangeiro);
    // a line without caption is hidden
    auto mostra = [](TLabel *l, const QString &legenda, Currency valor) {
        l->SetVisible(!legenda.isEmpty());
        l->SetCaption(legenda.trimmed() + QStringLiteral(": ") + FormatFloat(",0.00", valor.toDouble()));
    };
    mostra(L_LiquidadoNacional, legendas.Nacional, r.Nacional);
    mostra(L_LiquidadoEstrangeira1, legendas.Estrangeira1, r.Estrangeira1);
    mostra(L_LiquidadoEstrangeira2, legendas.Estrangeira2, r.Estrangeira2);
    // The stored title's open value in its own currency (converted where it is foreign); a title
    // not yet stored shows what it would cost today.
    L_EmAberto->SetVisible(true);
    L_EmAberto->SetCaption(QStringLiteral("Em Aberto: ") +
                           (h.Existe ? TextoEmAberto(h) : FormatFloat(",0.00", F("VALOR_ATUALIZADO")->AsCurrency().toDouble())));
}

Currency TF_Titulo_Pagar_Detalhe::ValorBaixadoSemModalidade()
{
    return ::ValorBaixadoSemModalidade(F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt(), DateTimeToQDate(DataHoraServidor()));
}

void TF_Titulo_Pagar_Detalhe::AbreModalidades()
{
    const qint64 chave = F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();
    Q_Titulo_Modalidade.Close();
    Q_Titulo_Modalidade.ParamByName("SEQUENCIAL")->SetAsLargeInt(chave);
    Q_Titulo_Modalidade.Open();
    const pagamento::TotaisModalidade t = pagamento::TotaisDaModalidade(chave);
    auto mostra = [](TLabel *l, const char *legenda, double valor) {
        l->SetCaption(QString::fromUtf8(legenda) + QStringLiteral(": ") + FormatFloat(",0.00", valor));
    };
    mostra(L_TotalLancado, "Total Lançado", t.lancado);
    mostra(L_TotalLiquidado, "Total Liquidado", t.liquidado);
    mostra(L_TotalRejeitado, "Total Rejeitado", t.rejeitado);
    mostra(L_TotalModalidade, "Valor Total", t.total());
    mostra(L_ModalidadeBaixada, "Modalidade Baixada", t.baixada);
    B_ModificaModalidade->SetEnabled(!Q_Titulo_Modalidade.IsEmpty());
    B_ExcluiModalidade->SetEnabled(!Q_Titulo_Modalidade.IsEmpty());
}

// The payment data belongs to a stored title. A goods return saves the title directly (post and
// apply, the wizard's transaction); otherwise the title goes through its own save with its checks.
// Add saves a title being edited; Modify only a title still being inserted.
static bool TituloGravado(TF_Titulo_Pagar_Detalhe *e, TDataSet *d, bool devolucao, bool sempre)
{
    if (d->State() == dsInsert || (sempre && d->State() == dsEdit)) {
        if (devolucao)
            e->Gravar();
        else
            e->SalvaTituloAntes();
        if (d->State() == dsBrowse)
            d->Edit();
    }
    return d->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsLargeInt() != 0;
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaModalidadeClick(TObject *)
{
    if (!TituloGravado(this, MainTable, Lista && Lista->utiliza_devolucao == 1, true))
        return;
    AbreDadosPagamentoTitulo(F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt(), F("CODIGO_BANCO")->AsInteger(), 0);
    AbreModalidades();
}

void TF_Titulo_Pagar_Detalhe::B_ModificaModalidadeClick(TObject *)
{
    if (Q_Titulo_Modalidade.IsEmpty() || !TituloGravado(this, MainTable, Lista && Lista->utiliza_devolucao == 1, false))
        return;
    AbreDadosPagamentoTitulo(F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt(),
                             Q_Titulo_Modalidade.FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger(),
                             Q_Titulo_Modalidade.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->AsLargeInt());
    AbreModalidades();
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiModalidadeClick(TObject *)
{
    if (!B_ExcluiModalidade->isEnabled() || Q_Titulo_Modalidade.IsEmpty())
        return;
    const qint64 id = Q_Titulo_Modalidade.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->AsLargeInt();
    if (Primeiro(QStringLiteral("SELECT count(*) FROM erp_fin.item_pagamento_eletronico WHERE id_titulo_pagar_modalidade = :ID"),
                 {{"ID", id}}).toInt() > 0) {
        MessageDlg(QStringLiteral("Esta instrução de pagamento já está em um pagamento eletrônico e não pode ser excluída."),
                   mtWarning, {mbOK});
        return;
    }
    const bool devolucao = Lista && Lista->utiliza_devolucao == 1;
    if (!devolucao && MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    const bool propria = !devolucao && !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        TQuery q;
        q.SQL.SetText(QStringLiteral("DELETE FROM erp_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = :ID"));
        q.ParamByName("ID")->SetAsLargeInt(id);
        q.ExecSQL();
        if (propria)
            db->Commit();
    } catch (...) {
        if (propria)
            db->Rollback();
        throw;
    }
    AbreModalidades();
}

void TF_Titulo_Pagar_Detalhe::AbreDetalhes()
{
    AbreHistorico();
    AbreModalidades();
    const qint64 chave = F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();
    for (TQuery *q : {&Q_Custo_Titulo_Pagar, &Q_HistoricoOcorrencia, &Q_TituloPagarAnexos, &Q_NotaEntrada,
                      &Q_HistoricoCancelamentoPagFor, &Q_HistoricoCancelamento}) {
        q->Close();
        q->ParamByName("SEQUENCIAL")->SetAsLargeInt(chave);
        q->Open();
    }
    TabSheet7->SetTabVisible(!Q_HistoricoCancelamentoPagFor.IsEmpty());
    if (TField *valor = Q_HistoricoCancelamento.FindField(QStringLiteral("VALOR")))
        valor->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}

std::optional<Currency> TF_Titulo_Pagar_Detalhe::CotacaoIndice(qint64 indice)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT erp_fin.valor_indice(:INDICE, :DATA)"));
    q.ParamByName("INDICE")->SetAsLargeInt(indice);
    q.ParamByName("DATA")->SetAsDate(DateOf(DataHoraServidor()));
    q.Open();
    if (q.IsEmpty() || q.Fields[0]->IsNull())
        return std::nullopt;
    return q.Fields[0]->AsCurrency();
}

Currency TF_Titulo_Pagar_Detalhe::ValorLiquidoCalculado()
{
    DadosValorTitulo t;
    t.Valor = F("VALOR")->AsCurrency();
    t.Abatimento = F("ABATIMENTO")->AsCurrency();
    t.Multa = F("MULTA")->AsCurrency();
    t.MoraDiaria = F("MORA_DIARIA")->AsCurrency();
    t.ValorJuros = F("VALOR_JUROS")->AsCurrency();
    t.Desconto = F("DESCONTO")->AsCurrency();
    t.DescontoPercentual = F("DESC_TIPO_DESCONTO")->AsString() != "$";
    t.DescontoDiario = F("DESCONTO_DIARIO")->AsCurrency();
    t.TaxaBoleto = F("TAXA_BOLETO")->AsCurrency();
    if (!F("DATA_VENCIMENTO_ORIGINAL")->IsNull())
        t.VencimentoOriginal = DateTimeToQDate(F("DATA_VENCIMENTO_ORIGINAL")->AsDateTime());
    if (!F("DATA_DESCONTO")->IsNull())
        t.DataDesconto = DateTimeToQDate(F("DATA_DESCONTO")->AsDateTime());
    t.Baixado = !F("DATA_BAIXA")->IsNull();
    return ::ValorLiquidoCalculado(t, HojeServidor());
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido()
{
    if (!Editando())
        return;
    F("VALOR_ATUALIZADO")->SetAsCurrency(PrimeiroValor(
        QStringLiteral("SELECT erp_fin.pkg_titulo_pagar__valor_atualizado(:T, localtimestamp(0))"),
        {{"T", F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt()}}));
    F("VALOR_LIQUIDO")->SetAsCurrency(ValorLiquidoCalculado());
}

void TF_Titulo_Pagar_Detalhe::Grava()
{
    if (F("NUMERO_TITULO")->AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), mtError, {mbOK});
        Abort();
    }
    if (F("CODIGO_ESPECIE")->AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"), mtError, {mbOK});
        Abort();
    }
    TF_DetailGrid2::Grava();
}

void TF_Titulo_Pagar_Detalhe::Gravar()
{
    try {
        if (Editando())
            MainTable->Post();
        MainTable->ApplyUpdates();
        MainTable->CommitUpdates();
        MainTable->Edit();
    } catch (...) {
        if (!Editando())
            MainTable->Edit();
        throw;
    }
}

// ---- exits of the header ------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::DBEdit_EspecieExit(TObject *)
{
    if (!Editando())
        return;
    const QString descricao = Primeiro(QStringLiteral(
        "SELECT e.descricao FROM erp_fin.especie_titulo e JOIN erp_fin.especie_titulo_usuario eu "
        "ON eu.id_especie_titulo = e.sequencial_especie_titulo WHERE e.codigo_especie = :C AND eu.usuario = :U"),
        {{"C", F("CODIGO_ESPECIE")->AsString()}, {"U", UsuarioAtual().trimmed().toUpper()}}).toString();
    if (descricao.isEmpty()) {
        MessageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"), mtInformation, {mbOK});
        F("CODIGO_ESPECIE")->Clear();
        F("DESCRICAO_ESPECIE_TITULO")->Clear();
        Abort();
    }
    F("DESCRICAO_ESPECIE_TITULO")->SetAsString(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit_NumeroExit(TObject *)
{
    if (!Editando())
        return;
    const QString numero = F("NUMERO_TITULO")->AsString();
    const QString normal = NormalizaNumeroTitulo(numero);
    if (normal != numero)
        F("NUMERO_TITULO")->SetAsString(normal);
}

// The name beside the supplier's box is the title's own supplier's, whatever title the editor
// showed before (an inactive supplier still named: the title is his).
void TF_Titulo_Pagar_Detalhe::MostraFornecedor()
{
    L_Fornecedor->SetCaption(F("CODIGO_FORNECEDOR")->IsNull()
                                 ? QString()
                                 : Primeiro(QStringLiteral("SELECT razao_social FROM erp_mat.fornecedor WHERE codigo_fornecedor = :F"),
                                            {{"F", F("CODIGO_FORNECEDOR")->AsLargeInt()}})
                                       .toString());
}

void TF_Titulo_Pagar_Detalhe::DBEdit_FornecedorExit(TObject *)
{
    if (!Editando() || F("CODIGO_FORNECEDOR")->IsNull())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("/*PRG #4044*/ SELECT razao_social, cgc, tipo_pessoa, id_entidade FROM erp_mat.fornecedor "
                                 "WHERE codigo_fornecedor = :C AND coalesce(situacao, 'A') = 'A'"));
    q.ParamByName("C")->SetAsLargeInt(F("CODIGO_FORNECEDOR")->AsLargeInt());
    q.Open();
    if (q.IsEmpty()) {
        F("RAZAO_SOCIAL_FORNECEDOR")->Clear();
        L_Fornecedor->SetCaption(QString());
        return;
    }
    F("RAZAO_SOCIAL_FORNECEDOR")->SetAsString(q.Fields[0]->AsString());
    F("CGC_FORNECEDOR")->SetAsString(q.Fields[1]->AsString());
    F("TIPO_PESSOA_FORNECEDOR")->SetAsString(q.Fields[2]->AsString());
    L_Fornecedor->SetCaption(q.Fields[0]->AsString());
    if (!q.Fields[3]->IsNull() && EntidadeAtiva(q.Fields[3]->AsLargeInt()) == 0) {
        MessageDlg(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                                  "Entidades! "), mtError, {mbOK});
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit_EmpresaExit(TObject *Sender)
{
    if (!Editando())
        return;
    const bool local = Sender == DBEdit_EmpresaLocal;
    TField *campo = F(local ? "CODIGO_EMPRESA_LOCAL" : "CODIGO_EMPRESA");
    if (campo->IsNull())
        return;
    if (Primeiro(QStringLiteral("SELECT 1 FROM erp.empresas_permitidas WHERE codigo_empresa = :E"),
                 {{"E", campo->AsLargeInt()}}).isNull())
        throw Exception(QStringLiteral("Empresa não permitida!"));
    F(local ? "RAZAO_SOCIAL_LOCAL" : "RAZAO_SOCIAL_EMPRESA")->SetAsString(NomeDaEmpresa(campo->AsLargeInt()));
}

// ---- exits of the page "Documento" --------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::DBDate_VencimentoOriginalExit(TObject *)
{
    if (Editando() && F("DATA_VENCIMENTO")->IsNull() && !F("DATA_VENCIMENTO_ORIGINAL")->IsNull())
        F("DATA_VENCIMENTO")->SetAsDateTime(F("DATA_VENCIMENTO_ORIGINAL")->AsDateTime());
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBDate_VencimentoExit(TObject *)
{
    if (!Editando())
        return;
    if (F("DATA_VENCIMENTO")->IsNull()) {
        MessageDlg(QStringLiteral("Atenção! Informe a data de vencimento! "), mtInformation, {mbOK});
        Abort();
    }
    VerificaDataDesconto();
}

void TF_Titulo_Pagar_Detalhe::VerificaDataDesconto()
{
    if (!MainTable || F("DATA_DESCONTO")->IsNull() || F("DATA_VENCIMENTO")->IsNull())
        return;
    if (DateOf(F("DATA_VENCIMENTO")->AsDateTime()) < DateOf(F("DATA_DESCONTO")->AsDateTime())) {
        MessageDlg(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!"),
                   mtInformation, {mbOK});
        if (Editando())
            F("DATA_DESCONTO")->Clear();
        FocaCampo(QStringLiteral("DBDate_DataDesconto"));
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit_IndiceExit(TObject *)
{
    if (!Editando())
        return;
    if (F("CODIGO_INDICE")->IsNull()) {
        MessageDlg(QStringLiteral("Moeda Inválida"), mtWarning, {mbOK});
        FocaCampo(QStringLiteral("DBEdit_Indice"));
        return;
    }
    const qint64 indice = F("CODIGO_INDICE")->AsLargeInt();
    F("DESCRICAO_INDICE")->SetAsString(
        Primeiro(QStringLiteral("SELECT descricao FROM erp_fin.indice WHERE codigo_indice = :I"), {{"I", indice}}).toString());
    F("CIFRA")->SetAsString(
        Primeiro(QStringLiteral("SELECT cifra FROM erp_fin.indice WHERE codigo_indice = :I"), {{"I", indice}}).toString());
    const QVariant nacional = RetornaConfiguracao(QStringLiteral("moeda_nacional"));
    const bool estrangeira = nacional.isNull() || indice != nacional.toLongLong();
    if (estrangeira) {
        const std::optional<Currency> cotacao = CotacaoIndice(indice);
        if (!cotacao)
            MessageDlg(QStringLiteral("Não há cotação da moeda %1 para a data de hoje: os valores convertidos ficam em "
                                      "branco até que ela seja cadastrada.").arg(indice),
                       mtWarning, {mbOK});
        L_CotacaoDia->SetCaption(DateToStr(DateOf(DataHoraServidor())) + " - " +
                                 (cotacao ? FormatFloat("0.000", cotacao->toDouble()) : QString()));
    }
    AtualizaPainelFechamentoCambio();
    DBEdit_ValorExit(nullptr);
}

void TF_Titulo_Pagar_Detalhe::DBEdit_ValorExit(TObject *)
{
    if (!Editando())
        return;
    const Currency valor = F("VALOR")->AsCurrency();
    if (F("JUROS_MULTA")->AsCurrency() > Currency())
        F("MULTA")->SetAsCurrency(PercentualDoValor(F("JUROS_MULTA")->AsCurrency(), valor));
    if (F("JUROS_MORA")->AsCurrency() > Currency())
        F("MORA_DIARIA")->SetAsCurrency(PercentualDoValor(F("JUROS_MORA")->AsCurrency(), valor));
    if (MainTable->State() == dsInsert) {
        const QVariant nacional = RetornaConfiguracao(QStringLiteral("moeda_nacional"));
        const bool estrangeira = !F("CODIGO_INDICE")->IsNull() && F("CODIGO_INDICE")->AsString() != nacional.toString();
        if (estrangeira) {
            // without a rate the converted amounts stay empty instead of becoming 0
            const std::optional<Currency> k = CotacaoIndice(F("CODIGO_INDICE")->AsLargeInt());
            F("VALOR_TOTAL")->SetAsCurrency(valor);
            for (const char *c : {"VALOR_TITULO", "VALOR_ATUALIZADO", "VALOR_CAMBIO", "COTACAO_HOJE"})
                F(c)->Clear();
            if (k) {
                const Currency convertido = ArredondaCentavos(Currency::fromRaw(qint64(
                    (__int128(valor.raw()) * k->raw()) / 10000)));
                F("VALOR_TITULO")->SetAsCurrency(convertido);
                F("VALOR_ATUALIZADO")->SetAsCurrency(convertido);
                F("VALOR_CAMBIO")->SetAsCurrency(*k);
                F("COTACAO_HOJE")->SetAsCurrency(*k);
            }
        } else {
            F("VALOR_TOTAL")->SetAsCurrency(valor);
            F("VALOR_TITULO")->SetAsCurrency(valor);
            F("VALOR_ATUALIZADO")->SetAsCurrency(valor);
            F("VALOR_CAMBIO")->SetAsInteger(1);
            F("COTACAO_HOJE")->SetAsInteger(1);
        }
        F("VALOR_ABERTO")->SetAsCurrency(valor);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit_JurosMultaExit(TObject *)
{
    if (Editando() && F("JUROS_MULTA")->AsCurrency() > Currency())
        F("MULTA")->SetAsCurrency(PercentualDoValor(F("JUROS_MULTA")->AsCurrency(), F("VALOR")->AsCurrency()));
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit_JurosMoraExit(TObject *)
{
    if (!Editando())
        return;
    if (F("JUROS_MORA")->AsCurrency() > Currency())
        F("MORA_DIARIA")->SetAsCurrency(PercentualDoValor(F("JUROS_MORA")->AsCurrency(), F("VALOR")->AsCurrency()));
    if (F("MORA_DIARIA")->AsCurrency() != Currency() && F("VALOR_JUROS")->AsCurrency() != Currency())
        F("VALOR_JUROS")->SetAsInteger(0);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit_ValorJurosExit(TObject *)
{
    if (!Editando())
        return;
    if (F("VALOR_JUROS")->AsCurrency() != Currency() && F("MORA_DIARIA")->AsCurrency() != Currency()) {
        F("MORA_DIARIA")->SetAsInteger(0);
        F("JUROS_MORA")->SetAsInteger(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit_DescontoExit(TObject *)
{
    if (!Editando())
        return;
    const bool comDesconto = F("DESCONTO")->AsCurrency() != Currency();
    DBDate_DataDesconto->SetEnabled(comDesconto);
    DBCombo_TipoDesconto->SetEnabled(comDesconto);
    if (comDesconto) {
        if (F("DESCONTO_DIARIO")->AsCurrency() != Currency())
            F("DESCONTO_DIARIO")->SetAsInteger(0);
    } else {
        F("DATA_DESCONTO")->Clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit_DescontoDiarioExit(TObject *)
{
    if (!Editando())
        return;
    if (F("DESCONTO_DIARIO")->AsCurrency() > Currency() && F("DESCONTO")->AsCurrency() > Currency()) {
        F("DESCONTO")->SetAsInteger(0);
        F("DATA_DESCONTO")->Clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBDate_DataDescontoExit(TObject *)
{
    VerificaDataDesconto();
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit_BancoExit(TObject *)
{
    if (!Editando() || F("CODIGO_BANCO")->IsNull())
        return;
    F("NOME_BANCO")->SetAsString(Primeiro(QStringLiteral("SELECT nome FROM erp_fin.banco WHERE codigo_banco = :B"),
                                          {{"B", F("CODIGO_BANCO")->AsLargeInt()}}).toString());
}

// ---- instalments and attachments ----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(TObject *)
{
    if (F("VALOR")->AsCurrency() <= Currency()) {
        MessageDlg(QStringLiteral("Valor deve ser digitado !"), mtError, {mbOK});
        return;
    }
    F_GerarParcelasContasPagar->Prepara(Lista->v_CadastroContrato == 1, Lista->v_ValorContrato);
    F_GerarParcelasContasPagar->ShowModal();
    gerou_parcela = F_GerarParcelasContasPagar->v_new_sequencial != 0;
}

void TF_Titulo_Pagar_Detalhe::B_AbreAnexoClick(TObject *)
{
    if (Q_TituloPagarAnexos.IsEmpty())
        return;
    AbreAnexo(Q_TituloPagarAnexos.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->AsLargeInt());
}

// ---- detail rows: cost distribution, occurrences, attachments -----------------------------------

void TF_Titulo_Pagar_Detalhe::SalvaTituloAntes()
{
    if (Editando()) {
        Grava();
        if (MainTable->State() == dsBrowse)
            MainTable->Edit();
    }
}

void TF_Titulo_Pagar_Detalhe::Verifica_Rateio()
{
    if (AtivaOuDesativa != 1 || F("VALOR")->AsCurrency() == Currency())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT obrigatorio_rateio_custo_pagar FROM erp_fin.especie_titulo WHERE codigo_especie = :C"));
    q.ParamByName("C")->SetAsString(F("CODIGO_ESPECIE")->AsString());
    q.Open();
    if (q.IsEmpty() || q.Fields[0]->AsInteger() != 1)
        return;
    const Currency soma = TotalDistribuido(F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt());
    if (ArredondaCentavos(soma) != ArredondaCentavos(F("VALOR")->AsCurrency())) {
        if (F_GerarParcelasContasPagar)
            F_GerarParcelasContasPagar->v_new_sequencial = 0;
        if (!Editando())
            MainTable->Edit();
        MessageDlg(QStringLiteral("O total do rateio custo ( %1 ) não confere com o \r\nvalor do título ( %2 ) !")
                       .arg(FormatFloat("##,###,###,##0.00", soma.toDouble()),
                            FormatFloat("##,###,###,##0.00", F("VALOR")->AsCurrency().toDouble())),
                   mtError, {mbOK});
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaCustoClick(TObject *)
{
    VerificaPermissaoDistribuicao(QStringLiteral("adicionar"), F("SITUACAO_APROVACAO")->AsString(), F("ORIGEM")->AsString());
    SalvaTituloAntes();
    F_Titulo_Pagar_Detalhe_Custo->Titulo = F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();
    F_Titulo_Pagar_Detalhe_Custo->ValorTitulo = F("VALOR")->AsCurrency();
    F_Titulo_Pagar_Detalhe_Custo->Empresa = F("CODIGO_EMPRESA")->AsLargeInt();
    F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(&Q_Custo_Titulo_Pagar);
    if (!Editando())
        MainTable->Edit();
}

void TF_Titulo_Pagar_Detalhe::B_ModificaCustoClick(TObject *)
{
    if (Q_Custo_Titulo_Pagar.IsEmpty() || !B_ModificaCusto->isEnabled())
        return;
    VerificaPermissaoDistribuicao(QStringLiteral("alterar"), F("SITUACAO_APROVACAO")->AsString(), F("ORIGEM")->AsString());
    SalvaTituloAntes();
    F_Titulo_Pagar_Detalhe_Custo->Titulo = F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();
    F_Titulo_Pagar_Detalhe_Custo->ValorTitulo = F("VALOR")->AsCurrency();
    F_Titulo_Pagar_Detalhe_Custo->Empresa = F("CODIGO_EMPRESA")->AsLargeInt();
    F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(&Q_Custo_Titulo_Pagar);
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiCustoClick(TObject *)
{
    if (Q_Custo_Titulo_Pagar.IsEmpty())
        return;
    VerificaPermissaoDistribuicao(QStringLiteral("excluir"), F("SITUACAO_APROVACAO")->AsString(), F("ORIGEM")->AsString());
    F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(&Q_Custo_Titulo_Pagar);
    const Currency falta = F("VALOR")->AsCurrency() - TotalDistribuido(F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt());
    if (falta > Currency())
        MessageDlg(QStringLiteral("Atenção! Faltam %1 a serem distribuídos na apuração dos custos!!!")
                       .arg(FormatFloat("##,###,##0.00", falta.toDouble())),
                   mtWarning, {mbOK});
}

void TF_Titulo_Pagar_Detalhe::AtualizaAbatimento()
{
    // the occurrences may have changed the rebate: the row takes the stored figure, nothing is written
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT coalesce(sum(CASE WHEN h.complemento ~ '^-?[0-9]+([.,][0-9]+)?$' "
        "  THEN replace(h.complemento, ',', '.')::numeric END), 0) FROM erp_fin.historico_ocorrencia h "
        "JOIN erp_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar "
        "WHERE h.sequencial_titulo_pagar = :T AND o.tipo_complemento = 'N' AND o.campo_modificacao = 'A' "
        "AND o.tipo_modificacao = 'A' AND o.atualiza_titulo = 1"));
    q.ParamByName("T")->SetAsLargeInt(F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt());
    q.Open();
    if (!Editando())
        MainTable->Edit();
    F("ABATIMENTO")->SetAsCurrency(q.Fields[0]->AsCurrency());
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaOcorrenciaClick(TObject *)
{
    if ((F("DATA_BAIXA")->IsNull() && MainTable->State() == dsEdit) || MainTable->State() == dsInsert)
        SalvaTituloAntes();
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(&Q_HistoricoOcorrencia);
    Q_HistoricoOcorrencia.Close();
    Q_HistoricoOcorrencia.Open();
    AtualizaAbatimento();
}

void TF_Titulo_Pagar_Detalhe::MostraObservacaoOcorrencia()
{
    if (!Q_HistoricoOcorrencia.Active() || Q_HistoricoOcorrencia.IsEmpty())
        return;
    const QString observacao = Q_HistoricoOcorrencia.FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR"))->AsString();
    if (observacao.isEmpty())
        return;
    auto *visor = CreateForm<TF_Titulo_Pagar_Ocorrencia>(this);
    struct Libera {
        TF_Titulo_Pagar_Ocorrencia *f;
        ~Libera() { f->Free(); }
    } libera{visor};
    visor->Memo1->SetText(observacao);
    visor->ShowModal();
}

void TF_Titulo_Pagar_Detalhe::B_VencimentosClick(TObject *)
{
    if (!Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty()
        || Q_NotaEntrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt() < 1)
        return;
    auto *vencimentos = CreateForm<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(this);
    struct Libera {
        TF_Titulo_Pagar_Vencimentos_Notas_Entrada *f;
        ~Libera() { f->Free(); }
    } libera{vencimentos};
    vencimentos->pb_Sequencial_Nota_Entrada = Q_NotaEntrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    vencimentos->ShowModal();
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaClick(TObject *)
{
    if (!B_AnexosNota->Enabled() || !Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty())
        return;
    auto *anexos = CreateForm<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(this);
    struct Libera {
        TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada *f;
        ~Libera() { f->Free(); }
    } libera{anexos};
    if (anexos->ListaAnexos(Q_NotaEntrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt()))
        anexos->ShowModal();
    else
        MessageDlg(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), mtWarning, {mbOK});
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiOcorrenciaClick(TObject *)
{
    if (Q_HistoricoOcorrencia.IsEmpty())
        return;
    VerificaExclusaoOcorrencia(&Q_HistoricoOcorrencia);
    if (F("DATA_BAIXA")->IsNull() && MainTable->State() == dsEdit)
        SalvaTituloAntes();
    F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(&Q_HistoricoOcorrencia);
    Q_HistoricoOcorrencia.Close();
    Q_HistoricoOcorrencia.Open();
    AtualizaAbatimento();
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexoClick(TObject *)
{
    if (MainTable->State() == dsInsert)
        SalvaTituloAntes();
    F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(&Q_TituloPagarAnexos);
    Q_TituloPagarAnexos.Close();
    Q_TituloPagarAnexos.Open();
    if (!v_nota_entrada_fechado && !Editando())
        MainTable->Edit();
}

void TF_Titulo_Pagar_Detalhe::B_ModificaAnexoClick(TObject *)
{
    if (Q_TituloPagarAnexos.IsEmpty())
        return;
    if (MainTable->State() == dsInsert)
        SalvaTituloAntes();
    F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(&Q_TituloPagarAnexos);
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexoClick(TObject *)
{
    if (Q_TituloPagarAnexos.IsEmpty())
        return;
    F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(&Q_TituloPagarAnexos, true, 0);
    Q_TituloPagarAnexos.Close();
    Q_TituloPagarAnexos.Open();
}

// ---- origin --------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::RG_OrigemChange()
{
    const QString origem = F("ORIGEM")->AsString();
    const bool nota = origem == "M" || origem == "T" || origem == "A";
    TabSheet6->SetTabVisible(nota);
    TabSheet6->SetCaption(origem == "A" ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));
    DBEdit_Contrato->SetVisible(origem == "T" && F("ID_CONTRATO_CAMBIO")->AsLargeInt() == 0);
    DBEdit_Documento->SetVisible(origem == "C");
    B_Matricula->SetVisible(origem == "C");
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(TObject *)
{
    if (!MainTable || !MainTable->Active())
        return;
    const QString origem = RG_Origem->Value();
    const bool nota = origem == "M" || origem == "T" || origem == "A";
    DBEdit_Empresa->SetEnabled(!nota);
    RG_OrigemChange();
    if (!nota && Editando() && !Q_NotaEntrada.IsEmpty() && !m_desvinculaNotas) {
        if (MessageDlg(QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"), mtWarning,
                       {mbYes, mbNo}) == mrYes) {
            // kept in the row and applied with the title's save: cancelling the editor keeps the links
            F("SEQUENCIAL_NOTA_ENTRADA")->Clear();
            m_desvinculaNotas = true;
        } else {
            F("ORIGEM")->SetAsString(QStringLiteral("M"));
            RG_OrigemChange();
        }
    }
}

void TF_Titulo_Pagar_Detalhe::FormCreate(TObject *Sender)
{
    TF_DetailGrid2::FormCreate(Sender);
    // unlinking the invoices goes with the title's own save, in its transaction
    OnCommit = [this](bool excluindo) {
        // the audit row of an alteration or a deletion of a title
        if (excluindo) {
            GravaLogAuditoria(Lista->Log_Erp, QStringLiteral("delete"), Lista->objectName());
        } else if (m_alterando) {
            QString texto = Lista->Log_Erp;
            const auto fav = [](const QVariant &v) { return v.isNull() || v.toLongLong() <= 0 ? 0 : v.toLongLong(); };
            const qint64 antes = fav(m_favorecidoAntes), depois = fav(F("CODIGO_FAVORECIDO")->AsVariant());
            if (antes != depois)
                texto += QStringLiteral("; Favorecido: %1 -> %2").arg(antes).arg(depois);
            GravaLogAuditoria(texto, QStringLiteral("update"), Lista->objectName());
        }
        if (excluindo || !m_desvinculaNotas)
            return;
        TQuery q;
        for (const char *sql : {"DELETE FROM erp_mat.vencimentos_nota WHERE sequencial_titulo_pagar = :T",
                                "UPDATE erp_fin.titulo_pagar SET sequencial_nota_entrada = NULL WHERE sequencial_titulo_pagar = :T"}) {
            q.SQL.SetText(QString::fromLatin1(sql));
            q.ParamByName("T")->SetAsLargeInt(F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt());
            q.ExecSQL();
        }
        m_desvinculaNotas = false;
    };
}

// ---- favoured party ------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::MostraFavorecido()
{
    L_RazaoFavorecido->SetCaption(F("RAZAO_FAVORECIDO")->AsString());
    L_CgcFavorecido->SetCaption(F("CGC_FAVORECIDO")->AsString());
    L_BancoFav->SetCaption(F("BANCO_FAV")->AsString());
    L_AgenciaFav->SetCaption(F("CODIGO_AGENCIA_FAV")->AsString());
    L_ContaFav->SetCaption(F("CONTA_CORRENTE_FAV")->AsString());
}

void TF_Titulo_Pagar_Detalhe::DBEdit_FavorecidoExit(TObject *)
{
    if (!Editando() || F("CODIGO_FAVORECIDO")->IsNull() || F("CODIGO_FAVORECIDO")->AsLargeInt() == 0)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT f.razao_social, coalesce(cce.cgc_favorecido, f.cgc), coalesce(cce.tipo_pessoa_favorecido, f.tipo_pessoa), "
        "cce.codigo_banco, cce.agencia, cce.digito_agencia, cce.conta, cce.digito_conta, b.nome "
        "FROM erp_fin.conta_corrente_entidade cce "
        "JOIN erp_mat.fornecedor f ON f.id_entidade = cce.id_entidade_favorecido "
        "JOIN erp_mat.fornecedor f2 ON f2.id_entidade = cce.id_entidade "
        "JOIN erp_fin.banco b ON b.codigo_banco = cce.codigo_banco "
        "WHERE f.codigo_fornecedor = :FAVORECIDO AND f2.codigo_fornecedor = :FORNECEDOR "
        "ORDER BY cce.id_conta_corrente_entidade LIMIT 1"));
    q.ParamByName("FAVORECIDO")->SetAsLargeInt(F("CODIGO_FAVORECIDO")->AsLargeInt());
    q.ParamByName("FORNECEDOR")->SetAsLargeInt(F("CODIGO_FORNECEDOR")->AsLargeInt());
    q.Open();
    if (q.IsEmpty()) {
        for (const char *c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            F(c)->Clear();
        MostraFavorecido();
        MessageDlg(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), mtWarning, {mbOK});
        Abort();
    }
    auto v = [&q](int i) { return q.Fields[i]->AsString(); };
    F("RAZAO_FAVORECIDO")->SetAsString(v(0));
    F("CGC_FAVORECIDO")->SetAsString(v(1));
    F("TIPO_PESSOA_FAVORECIDO_CCE")->SetAsString(v(2));
    F("CODIGO_BANCO_FAVORECIDO_CCE")->SetAsString(v(3));
    F("AGENCIA_FAVORECIDO_CCE")->SetAsString(v(4));
    F("DIGITO_AGENCIA_CCE")->SetAsString(v(5));
    F("CONTA_FAVORECIDO_CCE")->SetAsString(v(6));
    F("DIGITO_CONTA_FAVORECIDO_CCE")->SetAsString(v(7));
    F("BANCO_FAV")->SetAsString(v(3) + "-" + v(8));
    F("CODIGO_AGENCIA_FAV")->SetAsString(v(4) + "-" + v(5));
    F("CONTA_CORRENTE_FAV")->SetAsString(v(6) + "-" + v(7));
    MostraFavorecido();
}

// ---- lookups -------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::B_FornecedorClick(TObject *)
{
    if (!Editando())
        return;
    DBEdit_Fornecedor->SetFocus();
    CriaPesquisasGlobais();
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #4044*/ F.razao_social AS \"Nome\", F.codigo_fornecedor AS \"Código\", "
                       "F.cgc AS \"CNPJ\", F.nome_fantasia AS \"Nome Fantasia\" FROM erp_mat.fornecedor F "
                       "WHERE coalesce(F.situacao, 'A') = 'A'"),
        2, 1, 1, pgWordSearch);
    if (codigo.isNull())
        return;
    F("CODIGO_FORNECEDOR")->SetAsVariant(codigo);
    DBEdit_FornecedorExit(DBEdit_Fornecedor);
}

void TF_Titulo_Pagar_Detalhe::B_BancoClick(TObject *)
{
    if (!Editando())
        return;
    DBEdit_Banco->SetFocus();
    CriaPesquisasGlobais();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "SELECT /*PRG #4044*/ Nome AS \"Banco\", Codigo_Banco AS \"Código\" FROM erp_fin.Banco "
        "WHERE upper(nome) LIKE :WordSearch ORDER BY nome"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    F("CODIGO_BANCO")->SetAsVariant(codigo);
    DBEdit_BancoExit(DBEdit_Banco);
}

void TF_Titulo_Pagar_Detalhe::AtualizaPainelFechamentoCambio()
{
    bool estrangeira = false;
    try {
        const QVariant nacional = RetornaConfiguracao(QStringLiteral("moeda_nacional"));
        estrangeira = !F("CODIGO_INDICE")->IsNull() && !nacional.isNull() && F("CODIGO_INDICE")->AsLargeInt() != nacional.toLongLong();
    } catch (const Exception &) {
        estrangeira = false;
    }
    DBDate_FechamentoCambio->SetVisible(estrangeira);
    DBEdit_ValorFechamentoCambio->SetVisible(estrangeira);
    if (estrangeira || (F("DATA_FECHAMENTO_CAMBIO")->IsNull() && F("VALOR_FECHAMENTO_CAMBIO")->AsCurrency() == Currency()))
        return;
    // a title in the national currency has no exchange closing
    if (!Editando() && AtivaOuDesativa != 1)
        return;
    if (!Editando())
        MainTable->Edit();
    F("DATA_FECHAMENTO_CAMBIO")->Clear();
    F("VALOR_FECHAMENTO_CAMBIO")->SetAsInteger(0);
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick(TObject *)
{
    if (!Editando())
        return;
    DBEdit_Especie->SetFocus();
    CriaPesquisasGlobais();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "SELECT /*PRG #4044*/ E.descricao AS \"Descrição\", E.Codigo_especie AS \"Código\" FROM ERP_FIN.ESPECIE_TITULO E "
        "WHERE EXISTS (SELECT 1 FROM erp_fin.especie_titulo_usuario eu WHERE eu.id_especie_titulo = e.sequencial_especie_titulo "
        "AND eu.usuario = :USUARIO) ORDER BY descricao"));
    F_PesquisaGlobal->Query->ParamByName("USUARIO")->SetAsString(UsuarioAtual().trimmed().toUpper());
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    F("CODIGO_ESPECIE")->SetAsVariant(codigo);
    DBEdit_EspecieExit(DBEdit_Especie);
}

void TF_Titulo_Pagar_Detalhe::B_IndiceClick(TObject *)
{
    if (!Editando())
        return;
    DBEdit_Indice->SetFocus();
    CriaPesquisasGlobais();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "SELECT /*PRG #4044*/ descricao AS \"Descricao\", codigo_indice AS \"Código\" FROM erp_fin.Indice ORDER BY 1"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    F("CODIGO_INDICE")->SetAsVariant(codigo);
    DBEdit_IndiceExit(DBEdit_Indice);
}

void TF_Titulo_Pagar_Detalhe::B_EmpresaClick(TObject *Sender)
{
    if (!Editando())
        return;
    const bool local = Sender == B_EmpresaLocal;
    TDBEdit *campo = local ? DBEdit_EmpresaLocal : DBEdit_Empresa;
    campo->SetFocus();
    CriaPesquisasGlobais();
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #4044*/ codigo_empresa AS \"Código Empresa\", razao_social AS \"Razão Social\" "
                       "FROM erp_fis.empresa WHERE codigo_empresa IN (SELECT codigo_empresa FROM erp.empresas_permitidas)"),
        1, 2, 1, pgWordSearch);
    if (codigo.isNull())
        return;
    F(local ? "CODIGO_EMPRESA_LOCAL" : "CODIGO_EMPRESA")->SetAsVariant(codigo);
    DBEdit_EmpresaExit(campo);
}

bool TF_Titulo_Pagar_Detalhe::CustoGeradoPelaNota()
{
    if (F("SEQUENCIAL_NOTA_ENTRADA")->IsNull() || F("ORIGEM")->AsString() != "M")
        return false;
    return !Primeiro(QStringLiteral(
        "SELECT 1 FROM erp_mat.nota_entrada n, erp.config_erp c WHERE n.sequencial_nota_entrada = :N "
        "AND n.origem = 'M' AND c.data_sistema_custo_ne IS NOT NULL AND n.data_entrada IS NOT NULL "
        "AND c.data_sistema_custo_ne <= n.data_entrada"),
        {{"N", F("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()}}).isNull();
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(TDataSet *DataSet)
{
    auto C = [DataSet](const char *nome) { return DataSet->FieldByName(QString::fromLatin1(nome)); };
    const qint64 empresa = F("CODIGO_EMPRESA")->AsLargeInt();
    const qint64 empenho = C("CODIGO_EMPENHO")->AsLargeInt();
    const qint64 objeto = C("CODIGO_OBJETO_CUSTO")->IsNull() ? 0 : C("CODIGO_OBJETO_CUSTO")->AsLargeInt();
    const QString usuario = UsuarioAtual().trimmed().toUpper();
    const bool unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 1;
    auto existe = [](const char *sql, const QList<std::pair<QString, QVariant>> &p) {
        return !Primeiro(QString::fromLatin1(sql), p).isNull();
    };
    // objects granted to the user and linked to the commitment for the company
    const char *kObjetoDoUsuario =
        "SELECT 1 FROM erp_ger.objeto_custo_funcionario ocf "
        "JOIN erp_rh.funcionario f ON f.codigo_funcionario = ocf.codigo_funcionario AND upper(f.username) = :U "
        "JOIN erp_ger.empenho_conta ec ON ec.codigo_objeto_custo = ocf.codigo_objeto_custo "
        "JOIN erp_ger.empenho e ON e.codigo_empenho = ec.codigo_empenho "
        "WHERE ec.codigo_empresa = :E AND ec.codigo_empenho = :EMP AND (:O = 0 OR ocf.codigo_objeto_custo = :O) LIMIT 1";
    if (!unificado) {
        if (RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() != "METODO_C") {
            if (!existe(kObjetoDoUsuario, {{"U", usuario}, {"E", empresa}, {"EMP", empenho}, {"O", 0}}))
                RecusaCusto(QStringLiteral("Empenho Inexistente ou não permitido para o usuário!"), mtWarning);
            if (objeto != 0 && !existe(kObjetoDoUsuario, {{"U", usuario}, {"E", empresa}, {"EMP", empenho}, {"O", objeto}}))
                RecusaCusto(QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!"), mtWarning);
        }
        if (!existe("SELECT 1 FROM erp_ger.empenho_conta ec JOIN erp_ger.empenho e ON e.codigo_empenho = ec.codigo_empenho "
                    "WHERE ec.codigo_empenho = :EMP AND ec.codigo_empresa = :E AND ec.codigo_objeto_custo = :O "
                    "AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1",
                    {{"EMP", empenho}, {"E", empresa}, {"O", objeto}}))
            RecusaCusto(QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!"), mtWarning);
        if (objeto != 0 && !existe(kObjetoDoUsuario, {{"U", usuario}, {"E", empresa}, {"EMP", empenho}, {"O", objeto}}))
            RecusaCusto(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"), mtWarning);
        if (!existe("SELECT 1 FROM erp_ger.empenho e JOIN erp_ger.grupo_empenho g "
                    "ON g.codigo_grupo_empenho = e.codigo_grupo_empenho WHERE e.codigo_empenho = :EMP AND g.tipo IN ('D', 'I')",
                    {{"EMP", empenho}}))
            RecusaCusto(QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"));
    }
    if (unificado) {
        // the account (conta = the commitment code) of the company or of the company it is a branch of
        const QString kConta = QStringLiteral(
            "SELECT cc.codigo_conta_contabil, coalesce(cc.possui_centro_custo, 0), "
            "(SELECT count(*) FROM erp_fis.conta_contabil_objeto_custo o WHERE o.codigo_conta_contabil = cc.codigo_conta_contabil) "
            "FROM erp_fis.conta_contabil cc WHERE cc.conta = :CONTA AND (cc.codigo_empresa = :E OR cc.codigo_empresa IN "
            "(SELECT f.codigo_empresa_filial FROM erp_fis.filial f WHERE f.codigo_empresa = :E)) "
            "ORDER BY cc.codigo_empresa = :E DESC LIMIT 1");
        TQuery conta;
        conta.SQL.SetText(kConta);
        conta.ParamByName("CONTA")->SetAsLargeInt(empenho);
        conta.ParamByName("E")->SetAsLargeInt(empresa);
        conta.Open();
        const qint64 idConta = conta.IsEmpty() ? 0 : conta.Fields[0]->AsLargeInt();
        const bool centroCusto = !conta.IsEmpty() && conta.Fields[1]->AsInteger() != 0;
        const int objetosDaConta = conta.IsEmpty() ? 0 : conta.Fields[2]->AsInteger();
        const bool varios = objetosDaConta > 1;
        // an active object linked to the account (and granted to the user when asked)
        auto objetoDaConta = [&](qint64 obj, bool doUsuario) {
            return existe("SELECT 1 FROM erp_fis.conta_contabil_objeto_custo o "
                          "JOIN erp_ger.objeto_custo oc ON oc.codigo_objeto_custo = o.codigo_objeto_custo AND oc.ativo = 1 "
                          "WHERE o.codigo_conta_contabil = :C AND (:O = 0 OR o.codigo_objeto_custo = :O) "
                          "AND (:USR = 0 OR EXISTS (SELECT 1 FROM erp_ger.objeto_custo_funcionario ocf "
                          "  JOIN erp_rh.funcionario f ON f.codigo_funcionario = ocf.codigo_funcionario AND upper(f.username) = :U "
                          "  WHERE ocf.codigo_objeto_custo = o.codigo_objeto_custo)) LIMIT 1",
                          {{"C", idConta}, {"O", obj}, {"USR", doUsuario ? 1 : 0}, {"U", usuario}});
        };
        if (RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() != "METODO_C") {
            if (varios && !objetoDaConta(0, true))
                RecusaCusto(QStringLiteral("Conta Contábil Inexistente ou não permitida para o usuário!"), mtWarning);
            if (objeto != 0 && varios && !objetoDaConta(objeto, true))
                RecusaCusto(QStringLiteral("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado "
                                           "para a conta, verifique no Plano de Contas Unificado, aba Objeto Custo!"), mtWarning);
        }
        if (varios && !objetoDaConta(objeto, false))
            RecusaCusto(QStringLiteral("Conta Contábil não cadastrada ou não permitida para o objeto de custo!"), mtWarning);
        if (objeto != 0 && varios && !objetoDaConta(objeto, true))
            RecusaCusto(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"), mtWarning);
        if (objetosDaConta > 0 && (objeto == 0 || !objetoDaConta(objeto, false)))
            RecusaCusto(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
        if (!conta.IsEmpty() && !centroCusto)
            C("CODIGO_OBJETO_CUSTO")->Clear();
        if (!existe("SELECT 1 FROM erp_ger.empenho e JOIN erp_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho "
                    "WHERE e.codigo_empenho = :EMP AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1 AND g.tipo IN ('D', 'I') "
                    "AND :C <> 0 AND erp_fis.pkg_conta_contabil__possui_filhos(:C) = 0",
                    {{"EMP", empenho}, {"C", idConta}}))
            RecusaCusto(QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário "
                                       "configurá-la no cadastro de Plano de Contas! "));
    }
    // minimum due term of the local company, or of the commitment
    const qint64 local = F("CODIGO_EMPRESA_LOCAL")->IsNull() ? empresa : F("CODIGO_EMPRESA_LOCAL")->AsLargeInt();
    int minimo = Primeiro(QStringLiteral("SELECT coalesce(dias_minimo_vencimento, 0) FROM erp_fin.parametros "
                                         "WHERE codigo_empresa = :E"), {{"E", local}}).toInt();
    const QVariant porEmpenho = Primeiro(QStringLiteral(
        "SELECT min(e.dias_minimo_vencimento) FROM erp_fin.parametros_empenho e "
        "JOIN erp_fin.parametros p ON p.id_parametro = e.id_parametro WHERE p.codigo_empresa = :E AND e.codigo_empenho = :EMP"),
        {{"E", empresa}, {"EMP", empenho}});
    if (!porEmpenho.isNull() && porEmpenho.toInt() >= 0)
        minimo = porEmpenho.toInt();
    if (minimo > 0 && !F("DATA_EMISSAO")->IsNull() && !F("DATA_VENCIMENTO")->IsNull() &&
        DateTimeToQDate(F("DATA_EMISSAO")->AsDateTime()).daysTo(DateTimeToQDate(F("DATA_VENCIMENTO")->AsDateTime())) < minimo &&
        Primeiro(QStringLiteral("SELECT erp_fin.pkg_titulo_pagar__liberacaovencimentopagar(:E, :F, :N, :U, :V)"),
                 {{"E", empresa}, {"F", F("CODIGO_FORNECEDOR")->AsLargeInt()}, {"N", F("NUMERO_TITULO")->AsString()},
                  {"U", usuario}, {"V", DateTimeToQDateTime(F("DATA_VENCIMENTO")->AsDateTime())}}).toInt() == 0)
        RecusaCusto(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo), mtInformation);
    // rows generated from the incoming invoice keep their commitment and cost object
    const bool mudouDestino = DataSet->State() == dsInsert ||
                              C("CODIGO_EMPENHO")->AsVariant() != C("CODIGO_EMPENHO")->OldValue() ||
                              C("CODIGO_OBJETO_CUSTO")->AsVariant() != C("CODIGO_OBJETO_CUSTO")->OldValue();
    if (mudouDestino && CustoGeradoPelaNota())
        RecusaCusto(QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de "
                              "Notas de Entrada, é necessário ajustar a Distribuição Financeira da Nota!"));
    // the accounting history by its code
    if (TField *historico = DataSet->FindField(QStringLiteral("CODIGO_HISTORICO")))
        C("ID_HISTORICO")->SetAsVariant(
            historico->IsNull() ? QVariant()
                                : Primeiro(QStringLiteral("SELECT id_historico FROM erp_fis.historico WHERE codigo_historico = :C"),
                                           {{"C", historico->AsLargeInt()}}));
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete(TDataSet *)
{
    if (CustoGeradoPelaNota())
        RecusaCusto(QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de "
                              "Notas de Entrada, é necessário ajustar a Distribuição Financeira da Nota!"));
}

void TF_Titulo_Pagar_Detalhe::AplicaTabelaRateio()
{
    // the title is stored first, so that the rows refer to it with its value
    const bool valorMudou = MainTable->State() == dsInsert ||
                            F("VALOR")->AsVariant() != F("VALOR")->OldValue();
    if (valorMudou || (Editando() && F("DATA_BAIXA")->IsNull()))
        Gravar();
    const QString tabela = E_Tabela->Text().trimmed();
    if (tabela.isEmpty())
        return;
    const QString descricao = Primeiro(QStringLiteral("SELECT descricao FROM erp_ger.tabela_rateio WHERE id_tabela_rateio = :T"),
                                       {{"T", tabela.toLongLong()}}).toString();
    if (MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela %1?").arg(descricao),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    db->StartTransaction();
    try {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT erp_ger.pkg_tabela_rateio_item__incluir_custo_titulo_pagar(:TABELA, :TITULO)"));
        q.ParamByName("TABELA")->SetAsLargeInt(tabela.toLongLong());
        q.ParamByName("TITULO")->SetAsLargeInt(F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt());
        q.Open();
        db->Commit();
    } catch (...) {
        db->Rollback();
        throw;
    }
    Q_Custo_Titulo_Pagar.Close();
    Q_Custo_Titulo_Pagar.Open();
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar()
{
    if (DBEdit_Valor->hasFocus())
        DBEdit_JurosMulta->setFocus();
    if (F("SEQUENCIAL_NOTA_ENTRADA")->IsNull() || F("DATA_EMISSAO")->IsNull())
        return;
    const qint64 titulo = F("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();
    const QVariant guardado = Primeiro(QStringLiteral("SELECT valor FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :T"),
                                       {{"T", titulo}});
    const bool semCusto = Primeiro(QStringLiteral("SELECT 1 FROM erp_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = :T LIMIT 1"),
                                   {{"T", titulo}}).isNull();
    const bool valorMudou = guardado.isNull() ||
                            PrimeiroValor(QStringLiteral("SELECT valor FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :T"),
                                          {{"T", titulo}}) != F("VALOR")->AsCurrency();
    // rows that no longer add up to the value (a regeneration that failed after the save) follow too
    const bool somaDifere = PrimeiroValor(QStringLiteral("SELECT sum(valor) FROM erp_fin.custo_titulo_pagar "
                                                         "WHERE sequencial_titulo_pagar = :T"), {{"T", titulo}}) !=
                            F("VALOR")->AsCurrency();
    if (!semCusto && !valorMudou && !somaDifere)
        return;
    const QVariant inicio = RetornaConfiguracao(QStringLiteral("data_sistema_custo_ne"));
    if (inicio.isNull() || inicio.toDate() > DateTimeToQDate(F("DATA_EMISSAO")->AsDateTime()))
        return;
    // the new value reaches the database through the title's own save, with its checks
    if (Editando() || valorMudou)
        Gravar();
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    db->StartTransaction();
    try {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT erp_mat.pkg_nota_entrada_custo__gera_custo_titulo_pagar(:NOTA, :TITULO, :VENC)"));
        q.ParamByName("NOTA")->SetAsLargeInt(F("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt());
        q.ParamByName("TITULO")->SetAsLargeInt(titulo);
        q.ParamByName("VENC")->SetAsDateTime(F("DATA_VENCIMENTO")->AsDateTime());
        q.Open();
        db->Commit();
    } catch (...) {
        db->Rollback();
        throw;
    }
    Q_Custo_Titulo_Pagar.Close();
    Q_Custo_Titulo_Pagar.Open();
}

void TF_Titulo_Pagar_Detalhe::B_MatriculaClick(TObject *)
{
    if (!Editando() || AtivaOuDesativa != 1)
        return;
    DBEdit_Documento->SetFocus();
    CriaPesquisasGlobais();
    const QVariant matricula = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #4044*/ M.Id_Matricula AS \"Matricula\", M.ano AS \"Ano\", "
                       "M.id_pessoa_matriculada AS \"Código\", P.Nome AS \"Aluno\", M.Situacao AS \"Situação\" "
                       "FROM erp_acad.matricula M JOIN erp_acad.pessoa P ON P.id_pessoa = M.id_pessoa_matriculada "
                       "JOIN erp_acad.serie S ON S.id_serie = M.id_serie JOIN erp_acad.curso C ON C.id_curso = S.id_curso "
                       "WHERE C.Codigo_Empresa = :EMPRESA"),
        1, 1, 2, pgWordSearch, {}, {{QStringLiteral("EMPRESA"), F("CODIGO_EMPRESA")->AsLargeInt()}});
    if (!matricula.isNull())
        F("DOCUMENTO")->SetAsString(matricula.toString());
}

void TF_Titulo_Pagar_Detalhe::B_FavorecidoClick(TObject *)
{
    if (!Editando())
        return;
    if (F("CODIGO_FORNECEDOR")->IsNull()) {
        MessageDlg(QStringLiteral("Informe o Fornecedor!"), mtError, {mbOK});
        return;
    }
    DBEdit_Favorecido->SetFocus();
    CriaPesquisasGlobais();
    const QVariant favorecido = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #4044*/ F.CODIGO_FORNECEDOR AS \"Código\", F.RAZAO_SOCIAL AS \"Razão Social\", "
                       "CCE.CONTA || '-' || CCE.DIGITO_CONTA AS \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA AS \"Agência\", "
                       "F.CGC AS \"CNPJ\" FROM ERP_FIN.CONTA_CORRENTE_ENTIDADE CCE "
                       "JOIN ERP_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO "
                       "JOIN ERP_MAT.FORNECEDOR F2 ON F2.ID_ENTIDADE = CCE.ID_ENTIDADE "
                       "WHERE F2.CODIGO_FORNECEDOR = :FORNECEDOR"),
        1, 2, 1, pgWordSearch, {}, {{QStringLiteral("FORNECEDOR"), F("CODIGO_FORNECEDOR")->AsLargeInt()}});
    if (favorecido.isNull())
        return;
    F("CODIGO_FAVORECIDO")->SetAsVariant(favorecido);
    DBEdit_FavorecidoExit(DBEdit_Favorecido);
}
