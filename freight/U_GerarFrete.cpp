#include "U_GerarFrete.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Frete.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_Fretes_CTRC.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal2.h"

#include <QFormLayout>
#include <QHBoxLayout>

QPointer<TF_GerarFrete> F_GerarFrete;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TF_GerarFrete::TF_GerarFrete(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_GerarFrete"));
    SetCaption(QStringLiteral("Gerar Frete"));
    Q_Parametros.SQL.SetText(QStringLiteral(
        "SELECT calcula_frete_automatico, observacao_ctrc FROM erp_ven.parametros WHERE codigo_empresa = :EMPRESA"));
    Q_Peso.SQL.SetText(QStringLiteral(
        "SELECT coalesce(sum(i.peso), 0) AS peso_nota, coalesce(sum(i.quantidade), 0) AS qtde_itens\n"
        "  FROM erp_mat.nota_saida n JOIN erp_ven.item_saida_produto i ON i.sequencial_nota_saida = n.sequencial_nota_saida\n"
        " WHERE n.sequencial_nota_saida = :NOTA AND coalesce(n.situacao, ' ') NOT IN ('C', 'R')"));
    // Orders of the load list in key 0 with their gross weight (lots with the packaging tare, or
    // the weight of the item plus the tare of the boxes to bill; no tare for 'CCO' products) and
    // freight value, and the totals over them.
    Q_FretePedidoAutomatico.SQL.SetText(QStringLiteral(
        "WITH itens AS (\n"
        "  SELECT ip.sequencial_pedido,\n"
        "         CASE WHEN coalesce(p.tipo_classificacao, ' ') = 'CCO' THEN 0\n"
        "              ELSE coalesce(p.embalagem_individual, 0) * coalesce(p.quantidade_embalagem, 0)\n"
        "                   + coalesce(e.peso, 0) + coalesce(p.tara_producao, 0) END AS tara,\n"
        "         ip.sequencial_item_pedido, coalesce(ip.quantidade_peso, 0) AS quantidade_peso,\n"
        "         coalesce(ip.quantidade_faturar, 0) AS quantidade_faturar\n"
        "    FROM erp_ven.item_pedido ip\n"
        "    LEFT JOIN erp_ven.produto p ON p.sequencial_produto = ip.sequencial_produto\n"
        "    LEFT JOIN erp_ven.embalagem e ON e.sequencial_embalagem = p.sequencial_embalagem\n"
        "   WHERE ip.sequencial_pedido IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)),\n"
        "pesos AS (\n"
        "  SELECT i.sequencial_pedido,\n"
        "         sum(CASE WHEN EXISTS (SELECT 1 FROM erp_ven.item_pedido_lote l WHERE l.sequencial_item_pedido = i.sequencial_item_pedido)\n"
        "                  THEN (SELECT sum(coalesce(l.peso, 0) + i.tara) FROM erp_ven.item_pedido_lote l\n"
        "                         WHERE l.sequencial_item_pedido = i.sequencial_item_pedido)\n"
        "                  ELSE i.quantidade_peso + i.tara * i.quantidade_faturar END) AS peso_bruto\n"
        "    FROM itens i GROUP BY i.sequencial_pedido),\n"
        "pedidos AS (\n"
        "  SELECT pe.sequencial_pedido, ro.sequencial_transportadora, coalesce(pe.valor_frete, 0) AS valor_frete,\n"
        "         coalesce(ps.peso_bruto, 0) AS peso_bruto\n"
        "    FROM erp_ven.pedido pe\n"
        "    JOIN erp_ven.romaneio ro ON ro.sequencial_romaneio = :ROMANEIO\n"
        "    LEFT JOIN pesos ps ON ps.sequencial_pedido = pe.sequencial_pedido\n"
        "   WHERE pe.sequencial_pedido IN (SELECT numero FROM erp.clausula_in WHERE chave = 0))\n"
        "SELECT p.*, count(*) OVER () AS quantidade_pedidos, sum(p.peso_bruto) OVER () AS peso_bruto_total,\n"
        "       sum(p.valor_frete) OVER () AS valor_frete_total\n"
        "  FROM pedidos p ORDER BY p.sequencial_pedido"));
    Q_Transportadora.SQL.SetText(QStringLiteral(
        "SELECT razao_social, aceita_obs_subcontrato FROM erp_ven.transportadora WHERE sequencial_transportadora = :CODIGO"));
    Q_Observacao.SQL.SetText(QStringLiteral(
        "SELECT NULL::varchar AS marca_veiculo, placa_veiculo, uf_placa FROM erp_ven.romaneio WHERE sequencial_romaneio = :ROMANEIO"));

    SpeedButton1 = new TSpeedButton(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("Gerar Frete"));
    SpeedButton1->OnClick = Handler(this, &TF_GerarFrete::SpeedButton1Click);

    auto num = [this](const char *nome, int decimais) {
        auto *e = new TNumEdit(this, QString::fromLatin1(nome));
        e->SetDecimals(decimais);
        return e;
    };
    auto comRotulo = [this](QFormLayout *f, const QString &titulo, QWidget *campo, TLabel *&r1, TLabel **r2 = nullptr) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(campo);
        r1 = new TLabel(this, QStringLiteral("Lbl") + campo->objectName());
        linha->addWidget(r1, 1);
        if (r2) {
            *r2 = new TLabel(this, QStringLiteral("Lbl2") + campo->objectName());
            linha->addWidget(*r2);
        }
        f->addRow(titulo, linha);
    };
    auto *remetente = new TGroupBox(this, QStringLiteral("GroupBoxRemetente"));
    remetente->SetCaption(QStringLiteral("Remetente"));
    auto *fr = new QFormLayout(remetente);
    NumEdit1 = num("NumEdit1", 0);
    comRotulo(fr, QStringLiteral("Entidade"), NumEdit1, LblRemetente, &LblUFRemetente);
    ClientLayout()->addWidget(remetente);

    GrupoManual = new TGroupBox(this, QStringLiteral("GrupoManual"));
    GrupoManual->SetCaption(U("Composição do Frete"));
    auto *fm = new QFormLayout(GrupoManual);
    NumEdit2 = num("NumEdit2", 0);
    comRotulo(fm, U("Preço Frete"), NumEdit2, LblPrecoDestino, &LblPrecoTipo);
    NumEdit6 = num("NumEdit6", 2);
    fm->addRow(QStringLiteral("Valor / Tonelada"), NumEdit6);
    NumEdit3 = num("NumEdit3", 0);
    comRotulo(fm, QStringLiteral("Natureza Carga"), NumEdit3, LblNatureza3);
    NumEdit4 = num("NumEdit4", 3);
    NumEdit4->SetReadOnly(true);
    fm->addRow(QStringLiteral("Peso Notas"), NumEdit4);
    NumEdit5 = num("NumEdit5", 3);
    fm->addRow(QStringLiteral("Considerar Peso"), NumEdit5);
    NumEdit7 = num("NumEdit7", 3);
    NumEdit7->SetReadOnly(true);
    fm->addRow(QStringLiteral("Qtde Itens"), NumEdit7);
    Edit1 = new TEdit(this, QStringLiteral("Edit1"));
    comRotulo(fm, QStringLiteral("Transportadora"), Edit1, LblTransportadora);
    AdrockRadioGroup1 = new TRadioGroup(this, QStringLiteral("AdrockRadioGroup1"));
    AdrockRadioGroup1->Items->Add(QStringLiteral("Pago"));
    AdrockRadioGroup1->Items->Add(QStringLiteral("A Pagar"));
    AdrockRadioGroup1->SetColumns(2);
    fm->addRow(AdrockRadioGroup1);
    ClientLayout()->addWidget(GrupoManual);

    GrupoAutomatico = new TGroupBox(this, QStringLiteral("GrupoAutomatico"));
    GrupoAutomatico->SetCaption(U("Composição do Frete"));
    auto *fa = new QFormLayout(GrupoAutomatico);
    cxRadioGroup1 = new TRadioGroup(this, QStringLiteral("cxRadioGroup1"));
    cxRadioGroup1->SetCaption(QStringLiteral("Tipo Frete"));
    for (const char *t : {"Carne", "Farinha", "Sebo"})
        cxRadioGroup1->Items->Add(QString::fromLatin1(t));
    cxRadioGroup1->SetColumns(3);
    fa->addRow(cxRadioGroup1);
    NumEdit9 = num("NumEdit9", 0);
    comRotulo(fa, QStringLiteral("Natureza Carga"), NumEdit9, LblNatureza9);
    ClientLayout()->addWidget(GrupoAutomatico);

    auto *obs = new TGroupBox(this, QStringLiteral("GroupBoxObservacoes"));
    obs->SetCaption(U("Observações"));
    auto *fo = new QVBoxLayout(obs);
    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->SetMaxLength(200);
    fo->addWidget(Memo1);
    auto *bo = new QHBoxLayout;
    B_ObservacaoPadrao = new TSpeedButton(this, QStringLiteral("B_ObservacaoPadrao"), U("Insere Observação Padrão (F8)"));
    B_ObservacaoTransporte = new TSpeedButton(this, QStringLiteral("B_ObservacaoTransporte"), U("Insere Observação de Transporte"));
    bo->addWidget(B_ObservacaoPadrao);
    bo->addWidget(B_ObservacaoTransporte);
    fo->addLayout(bo);
    ClientLayout()->addWidget(obs, 1);
    B_ObservacaoPadrao->OnClick = [this](TObject *) { InsereObservacaoPadrao(); };
    B_ObservacaoTransporte->OnClick = [this](TObject *) { InsereObservacaoTransporte(); };
    Memo1->OnKeyDown = [this](TObject *, quint16 &Key, TShiftState) {
        if (Key == VK_F8) {
            InsereObservacaoPadrao();
            Key = 0;
        }
    };

    NumEdit1->OnExit = [this](TObject *) { RemetenteExit(); };
    NumEdit2->OnExit = [this](TObject *) { PrecoFreteExit(); };
    NumEdit3->OnExit = [this](TObject *) { NaturezaExit(NumEdit3, LblNatureza3); };
    NumEdit9->OnExit = [this](TObject *) { NaturezaExit(NumEdit9, LblNatureza9); };
    Edit1->OnExit = [this](TObject *) { TransportadoraExit(); };
    for (TEdit *e : std::initializer_list<TEdit *>{NumEdit1, NumEdit2, NumEdit3, NumEdit9, Edit1})
        e->OnKeyDown = [this, e](TObject *, quint16 &Key, TShiftState) {
            if (Key == VK_F3) {
                Key = 0;
                Pesquisa(e);
            }
        };
}

void TF_GerarFrete::Pesquisa(TEdit *campo)
{
    QString sql;
    TValoresParametros parametros;
    int resultado = 1;
    if (campo == NumEdit1) {
        sql = QStringLiteral("SELECT e.id_entidade AS \"Entidade\", e.nome AS \"Razão Social\", e.fantasia AS \"Fantasia\",\n"
                             "       e.cpf_cnpj AS \"CPF / CNPJ\" FROM erp_ven.entidade e WHERE e.ativa = 1 ORDER BY 2");
    } else if (campo == NumEdit2) {
        sql = QStringLiteral("SELECT id_preco_frete AS \"Código\", complemento_cidade AS \"Descrição\",\n"
                             "       CASE tipo_frete WHEN 1 THEN 'CARNE' WHEN 2 THEN 'FARINHA' WHEN 3 THEN 'SEBO' END AS \"Tipo Frete\"\n"
                             "  FROM erp_pec.preco_frete WHERE codigo_empresa = :EMPRESA ORDER BY complemento_cidade, tipo_frete");
        parametros = {{QStringLiteral("EMPRESA"), CodigoEmpresa}};
    } else if (campo == NumEdit3 || campo == NumEdit9) {
        sql = QStringLiteral("SELECT id_natureza_carga AS \"Código\", descricao AS \"Descrição\" FROM erp_pec.natureza_carga\n"
                             " WHERE coalesce(situacao, ' ') <> 'I' ORDER BY 1");
    } else {
        sql = QStringLiteral("SELECT razao_social AS \"Razão Social\", sequencial_transportadora AS \"Código\"\n"
                             "  FROM erp_ven.transportadora WHERE aceita_obs_subcontrato = 1 ORDER BY 1");
        resultado = 2;
    }
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, resultado, resultado == 2 ? 1 : 2, 1, pgWordSearch, parametros);
    if (escolhido.isNull())
        return;
    if (auto *n = dynamic_cast<TNumEdit *>(campo))
        n->SetValue(escolhido.toDouble());
    else
        campo->SetText(escolhido.toString());
    if (campo == NumEdit1)
        RemetenteExit();
    else if (campo == NumEdit2)
        PrecoFreteExit();
    else if (campo == NumEdit3)
        NaturezaExit(NumEdit3, LblNatureza3);
    else if (campo == NumEdit9)
        NaturezaExit(NumEdit9, LblNatureza9);
    else
        TransportadoraExit();
}

void TF_GerarFrete::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(CodigoEmpresa);
    Q_Parametros.Open();
    cxRadioGroup1->SetItemIndex(0);
    Automatico = !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName(QStringLiteral("CALCULA_FRETE_AUTOMATICO"))->AsInteger() != 0;
    double peso = 0, itens = 0;
    if (Automatico)
        LimpaClausulaIn(0);
    for (const Nota &n : Notas) {
        Q_Peso.Close();
        Q_Peso.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(n.sequencialNotaSaida);
        Q_Peso.Open();
        itens += Q_Peso.FieldByName(QStringLiteral("QTDE_ITENS"))->AsFloat();
        if (Automatico)
            InsereClausulaIn(0, QVariant(n.sequencialPedido));
        else
            peso += Q_Peso.FieldByName(QStringLiteral("PESO_NOTA"))->AsFloat();
    }
    NumEdit7->SetValue(itens);
    if (Automatico) {
        Q_FretePedidoAutomatico.Close();
        Q_FretePedidoAutomatico.ParamByName(QStringLiteral("ROMANEIO"))->SetAsLargeInt(SequencialRomaneio);
        Q_FretePedidoAutomatico.Open();
        if (!Q_FretePedidoAutomatico.IsEmpty()) {
            NumEdit4->SetValue(Q_FretePedidoAutomatico.FieldByName(QStringLiteral("PESO_BRUTO_TOTAL"))->AsFloat());
            NumEdit5->SetValue(NumEdit4->Value());
            NumEdit6->SetValue(Q_FretePedidoAutomatico.FieldByName(QStringLiteral("VALOR_FRETE_TOTAL"))->AsFloat());
            Edit1->SetText(Q_FretePedidoAutomatico.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsString());
            TransportadoraExit();
        }
    } else {
        NumEdit4->SetValue(peso);
        NumEdit5->SetValue(peso);
    }
    GrupoAutomatico->SetVisible(Automatico);
    GrupoManual->SetVisible(!Automatico);
    const QVariant frete = RetornaCampo(QStringLiteral("erp_ven.romaneio"), QStringLiteral("frete"),
                                        QStringLiteral("sequencial_romaneio"), SequencialRomaneio);
    AdrockRadioGroup1->SetItemIndex(frete.toString() == QLatin1String("E") ? 0 : 1);
    // The company itself sends the goods when it is registered as an entity. Several entities may
    // carry its CNPJ (its fleet, its plants): those whose town is known can send (the freight bill
    // collects in the sender's town), the first of them is proposed, and the sender is locked
    // only when the company has one such entity.
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT e.id_entidade AS id,\n"
        "       EXISTS (SELECT 1 FROM erp_fin.cidade c WHERE upper(c.descricao) = upper(e.cidade) AND c.uf = e.uf) AS coleta\n"
        "  FROM erp_ven.entidade e\n"
        "  JOIN erp_fis.empresa em ON translate(em.cnpj, './-', '') = translate(e.cpf_cnpj, './-', '')\n"
        " WHERE em.codigo_empresa = :EMPRESA\n"
        " ORDER BY 2 DESC, e.id_entidade"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(CodigoEmpresa);
    q.Open();
    int candidatos = 0;
    const bool comColeta = !q.IsEmpty() && q.FieldByName(QStringLiteral("COLETA"))->AsBoolean();
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("COLETA"))->AsBoolean() == comColeta)
            ++candidatos;
    q.First();
    if (!q.IsEmpty()) {
        NumEdit1->SetValue(q.FieldByName(QStringLiteral("ID"))->AsFloat());
        RemetenteExit();
        NumEdit1->SetEnabled(candidatos != 1);
    }
}

void TF_GerarFrete::RemetenteExit()
{
    const qint64 id = qint64(NumEdit1->Value());
    if (id == 0) {
        LblRemetente->SetCaption({});
        LblUFRemetente->SetCaption({});
        return;
    }
    LblRemetente->SetCaption(RetornaCampo(QStringLiteral("erp_ven.entidade"), QStringLiteral("nome"), QStringLiteral("id_entidade"), id).toString());
    LblUFRemetente->SetCaption(RetornaCampo(QStringLiteral("erp_fin.cliente c, erp_fin.cep ce, erp_fin.cidade ci"), QStringLiteral("ci.uf"),
                                            QStringLiteral("c.id_entidade"), id,
                                            QStringLiteral("ce.cep = c.cep AND ci.id_cidade = ce.codigo_cidade"))
                                   .toString());
}

void TF_GerarFrete::PrecoFreteExit()
{
    const qint64 codigo = qint64(NumEdit2->Value());
    if (codigo == 0) {
        LblPrecoDestino->SetCaption({});
        LblPrecoTipo->SetCaption({});
        NumEdit6->SetValue(0);
        return;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT complemento_cidade, tipo_frete, valor_frete FROM erp_pec.preco_frete\n"
                                 " WHERE id_preco_frete = :CODIGO AND codigo_empresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsLargeInt(codigo);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(CodigoEmpresa);
    q.Open();
    if (q.Eof() || q.FieldByName(QStringLiteral("COMPLEMENTO_CIDADE"))->AsString().isEmpty()) {
        MessageDlg(U("Código preço frete inválido!"), mtError, {mbOK});
        NumEdit2->SetFocus();
        Abort();
    }
    LblPrecoDestino->SetCaption(q.FieldByName(QStringLiteral("COMPLEMENTO_CIDADE"))->AsString());
    static const char *const tipos[] = {"CARNE", "FARINHA", "SEBO"};
    const int tipo = q.FieldByName(QStringLiteral("TIPO_FRETE"))->AsInteger();
    LblPrecoTipo->SetCaption(tipo >= 1 && tipo <= 3 ? QString::fromLatin1(tipos[tipo - 1]) : QString());
    NumEdit6->SetValue(q.FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat());
}

void TF_GerarFrete::NaturezaExit(TNumEdit *campo, TLabel *rotulo)
{
    const qint64 id = qint64(campo->Value());
    rotulo->SetCaption(id == 0 ? QString()
                               : RetornaCampo(QStringLiteral("erp_pec.natureza_carga"), QStringLiteral("descricao"),
                                              QStringLiteral("id_natureza_carga"), id)
                                     .toString());
}

void TF_GerarFrete::TransportadoraExit()
{
    const QString codigo = Edit1->Text().trimmed();
    bool numero = false;
    const qint64 n = codigo.toLongLong(&numero);
    if (codigo.isEmpty() || codigo == QLatin1String("0") || !numero) {
        LblTransportadora->SetCaption({});
        AceitaObsSubcontrato = 0;
        return;
    }
    Q_Transportadora.Close();
    Q_Transportadora.ParamByName(QStringLiteral("CODIGO"))->SetAsLargeInt(n);
    Q_Transportadora.Open();
    if (!Q_Transportadora.IsEmpty()) {
        LblTransportadora->SetCaption(Q_Transportadora.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
        AceitaObsSubcontrato = Q_Transportadora.FieldByName(QStringLiteral("ACEITA_OBS_SUBCONTRATO"))->AsInteger();
    }
}

void TF_GerarFrete::InsereObservacaoPadrao()
{
    const QString padrao = Q_Parametros.IsEmpty() ? QString() : Q_Parametros.FieldByName(QStringLiteral("OBSERVACAO_CTRC"))->AsString();
    if (padrao.trimmed().isEmpty()) {
        MessageDlg(U("Observação não cadastrada"), mtError, {mbOK});
        return;
    }
    Memo1->SetText(padrao);
}

void TF_GerarFrete::InsereObservacaoTransporte()
{
    const QString codigo = Edit1->Text().trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        MessageDlg(QStringLiteral("Informe a Transportadora!"), mtWarning, {mbOK});
        Edit1->SetFocus();
        return;
    }
    if (AceitaObsSubcontrato == 0) {
        MessageDlg(U("Observação não permitida para esta Transportadora! "), mtInformation, {mbOK});
        Edit1->SetFocus();
        return;
    }
    Q_Observacao.Close();
    Q_Observacao.ParamByName(QStringLiteral("ROMANEIO"))->SetAsLargeInt(SequencialRomaneio);
    Q_Observacao.Open();
    auto O = [this](const char *n) { return Q_Observacao.IsEmpty() ? QString() : Q_Observacao.FieldByName(QString::fromLatin1(n))->AsString(); };
    Memo1->SetText(Memo1->Text() + QStringLiteral("TRANSPORTE SUBCONTRATADO COM ") + LblTransportadora->Caption()
                   + QStringLiteral(", PROPRIETARIA DO VEICULO MARCA ") + O("MARCA_VEICULO") + QStringLiteral(", PLACA ")
                   + O("PLACA_VEICULO") + QStringLiteral(", UF ") + O("UF_PLACA"));
}

void TF_GerarFrete::SpeedButton1Click(TObject *)
{
    frete::GeracaoFrete g;
    g.sequencialRomaneio = SequencialRomaneio;
    g.idEntidadeRemetente = qint64(NumEdit1->Value());
    g.idPrecoFrete = Automatico ? 0 : qint64(NumEdit2->Value());
    g.idNaturezaCarga = qint64(Automatico ? NumEdit9->Value() : NumEdit3->Value());
    g.quemPaga = AdrockRadioGroup1->ItemIndex() < 0 ? 0 : AdrockRadioGroup1->ItemIndex();
    g.observacao = Memo1->Text();
    const QString transportadora = Edit1->Text().trimmed();
    bool numero = transportadora.isEmpty();
    g.sequencialTransportadora = transportadora.isEmpty() ? 0 : transportadora.toLongLong(&numero);
    if (!numero) {
        MessageDlg(U("O código da transportadora deve ser numérico: \"%1\".").arg(transportadora), mtError, {mbOK});
        Edit1->SetFocus();
        Abort();
    }
    g.considerarPeso = NumEdit5->Value();
    g.valorFrete = NumEdit6->Value();
    g.pesoNota = NumEdit4->Value();
    g.tipoFrete = cxRadioGroup1->ItemIndex() + 1;
    for (const Nota &n : Notas) {
        g.notas << n.sequencialNotaSaida;
        if (Automatico)
            g.pedidos << n.sequencialPedido;
    }
    frete::GerarFrete(g);
    frete::AbreFretes(Application);
    Close();
}

namespace frete {

void AbreGeracaoFrete(QObject *owner, qint64 sequencialRomaneio, int codigoEmpresa, const QList<TF_GerarFrete::Nota> &notas)
{
    F_GerarFrete = CreateForm<TF_GerarFrete>(owner);
    struct Libera {
        ~Libera()
        {
            if (F_GerarFrete)
                F_GerarFrete->Free();
        }
    } libera;
    F_GerarFrete->SequencialRomaneio = sequencialRomaneio;
    F_GerarFrete->CodigoEmpresa = codigoEmpresa;
    F_GerarFrete->Notas = notas;
    F_GerarFrete->ShowModal();
}

}  // namespace frete
