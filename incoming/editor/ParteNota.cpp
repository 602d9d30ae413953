// The incoming-invoice editor's party: the supplier, or the customer of a return, loaded by its
// code or CNPJ and looked up; its entity's rural property; the company; the document model; and
// the origin invoice of a complement or return.
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include "ChaveEditor.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DetalheNotaRotinas.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "RateioNota.h"
#include "TransporteEditor.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"

using namespace erp::incoming;
using namespace notaentrada::detalhe;

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(bool Devolucao)
{
    ModoCliente = Devolucao;
    ConfiguraParte();
}

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraParte()
{
    L_Parte->SetCaption(ModoCliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit_Codigo->SetDataField(ModoCliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdit_CNPJ->SetDataField(ModoCliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    DBText_Parte->SetDataField(ModoCliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
}

void TF_Nota_Entrada_Detalhe_Novo::ParteExit(TObject *Sender)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (h.State() != dsInsert && h.State() != dsEdit) {
        vCGCFornecedorold = H("CODIGO_FORNECEDOR")->AsString();
        AlternaCamposTransparentes();
        return;
    }
    const bool porCnpj = Sender == DBEdit_CNPJ;
    TDBEdit *deixado = porCnpj ? DBEdit_CNPJ : DBEdit_Codigo;
    if (deixado->Text().trimmed().isEmpty()) {
        TDBEdit *outro = porCnpj ? DBEdit_Codigo : DBEdit_CNPJ;
        if (TField *f = h.FindField(outro->DataField()); f && !f->IsNull())
            f->Clear();
    }
    try {
        if (ModoCliente)
            CarregaCliente(porCnpj);
        else
            CarregaFornecedor(porCnpj);
        // A rural property's state is the party's state of the invoice.
        if (!H("ID_PROPRIEDADE_RURAL")->IsNull()) {
            const QVariant uf = Valor(QStringLiteral(
                "SELECT /*PRG #6753*/ ci.uf FROM erp_pec.propriedade_rural p JOIN erp_fin.cep ce ON ce.cep = p.cep "
                "JOIN erp_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade WHERE p.id_propriedade = :P"),
                {{QStringLiteral("P"), H("ID_PROPRIEDADE_RURAL")->Value()}});
            if (!uf.isNull())
                H("UF_CLIENTE_FORNECEDOR")->SetAsVariant(uf);
        }
    } catch (...) {
        vCGCFornecedorold = H("CODIGO_FORNECEDOR")->AsString();
        AlternaCamposTransparentes();
        throw;
    }
    vCGCFornecedorold = H("CODIGO_FORNECEDOR")->AsString();
    AlternaCamposTransparentes();
    // The carrier of a CT-e follows its issuer.
    Transporte->AtualizaTransportadoraCTe();
    Transporte->v_codigo_cliente_old = H("CODIGO_CLIENTE")->AsString().trimmed();
    Transporte->v_codigo_fornecedor_old = H("CODIGO_FORNECEDOR")->AsString().trimmed();
}

void TF_Nota_Entrada_Detalhe_Novo::CarregaFornecedor(bool porCnpj)
{
    // The same supplier as when the field was entered: nothing is read again or cleared. Left by
    // its CNPJ box, the supplier stays while that CNPJ is the one the box held on entering (suppliers
    // sharing a CNPJ are chosen only when the clerk types a CNPJ or asks for the lookup).
    const QString codigoAtual = H("CODIGO_FORNECEDOR")->AsString();
    const QString digitosCnpj = H("CGC_FORNECEDOR")->AsString().remove(QRegularExpression(QStringLiteral("\\D")));
    if (!codigoAtual.isEmpty() && codigoAtual != QLatin1String("0") && codigoAtual == vCGCFornecedorold
        && (!porCnpj || digitosCnpj == vCNPJFornecedorOld))
        return;
    const QVariant codigo = H("CODIGO_FORNECEDOR")->Value();
    for (const char *c : {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
                          "UF_CLIENTE_FORNECEDOR", "ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO",
                          "VENCIMENTO_PARCELA"})
        if (TField *f = Lista->Q_Nota_Entrada.FindField(QString::fromLatin1(c)); f && !f->IsNull())
            f->Clear();
    TQuery q;
    if (porCnpj) {
        q.SQL.SetText(QStringLiteral("SELECT codigo_fornecedor AS codigo, razao_social, cgc, uf, id_entidade FROM erp_mat.fornecedor "
                                     "WHERE regexp_replace(cgc, '\\D', '', 'g') = :CGC ORDER BY codigo_fornecedor"));
        q.ParamByName(QStringLiteral("CGC"))->SetAsString(digitosCnpj);
    } else {
        q.SQL.SetText(QStringLiteral("SELECT codigo_fornecedor AS codigo, razao_social, cgc, uf, id_entidade FROM erp_mat.fornecedor "
                                     "WHERE codigo_fornecedor = :CODIGO"));
        q.ParamByName(QStringLiteral("CODIGO"))->SetAsVariant(codigo);
    }
    const bool procura = porCnpj ? !digitosCnpj.isEmpty() : !codigo.isNull();
    if (procura)
        q.Open();
    for (const char *c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
                          "UF_CLIENTE_FORNECEDOR", "CGC_FORNECEDOR"})
        if (!H(c)->IsNull())
            H(c)->Clear();
    if (!procura || q.IsEmpty()) {
        VerificaPropriedadeRural();
        return;
    }
    auto preenche = [&](const QVariant &cod, const QVariant &razao, const QVariant &uf, const QVariant &cgc) {
        H("CODIGO_FORNECEDOR")->SetAsVariant(cod);
        H("CODIGO_CLIENTE_FORNECEDOR")->SetAsVariant(cod);
        H("RAZAO_SOCIAL_FORNECEDOR")->SetAsVariant(razao);
        H("NOME_CLIENTE_FORNECEDOR")->SetAsVariant(razao);
        H("UF_CLIENTE_FORNECEDOR")->SetAsVariant(uf);
        H("CGC_FORNECEDOR")->SetAsVariant(cgc);
    };
    if (q.RecordCount() == 1) {
        if (!q.FieldByName(QStringLiteral("ID_ENTIDADE"))->IsNull() &&
            EntidadeAtiva(q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsLargeInt()) == 0)
            RecusaNota(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        preenche(q.FieldByName(QStringLiteral("CODIGO"))->Value(), q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value(),
                 q.FieldByName(QStringLiteral("UF"))->Value(), q.FieldByName(QStringLiteral("CGC"))->Value());
    } else {
        // Suppliers sharing one CNPJ: the clerk chooses (cancelling leaves the supplier empty).
        QVariant cod, razao, uf;
        const QVariant cgc = q.FieldByName(QStringLiteral("CGC"))->Value();
        EscolheFornecedorPorCNPJ(cgc.toString(), cod, uf, razao);
        preenche(cod, razao, uf, cgc);
    }
    VerificaPropriedadeRural();
}

void TF_Nota_Entrada_Detalhe_Novo::EscolheFornecedorPorCNPJ(const QString &cnpj, QVariant &codigo, QVariant &uf, QVariant &razao)
{
    CriaPesquisasGlobais();
    codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT codigo_fornecedor AS \"Código\", razao_social AS \"Razão Social\", endereco AS \"Endereço\", "
                       "uf AS \"UF\" FROM erp_mat.fornecedor WHERE cgc = :CGC"),
        1, 2, 1, pgWordSearch, {}, {{QStringLiteral("CGC"), cnpj}});
    razao = uf = QVariant();
    if (codigo.isNull())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT razao_social, uf FROM erp_mat.fornecedor WHERE codigo_fornecedor = :F"));
    q.ParamByName(QStringLiteral("F"))->SetAsVariant(codigo);
    q.Open();
    if (q.IsEmpty()) {
        codigo = QVariant();
        return;
    }
    razao = q.Fields[0]->Value();
    uf = q.Fields[1]->Value();
}

void TF_Nota_Entrada_Detalhe_Novo::CarregaCliente(bool porCnpj)
{
    for (const char *c : {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
                          "UF_CLIENTE_FORNECEDOR"})
        if (!H(c)->IsNull())
            H(c)->Clear();
    const QString digitosCnpj = H("CGC_CLIENTE")->AsString().remove(QRegularExpression(QStringLiteral("\\D")));
    TQuery q;
    if (porCnpj) {
        q.SQL.SetText(QStringLiteral("SELECT codigo_cliente AS codigo, razao_social, uf, cgc, id_entidade FROM erp_fin.cliente "
                                     "WHERE regexp_replace(cgc, '\\D', '', 'g') = :CGC ORDER BY codigo_cliente"));
        q.ParamByName(QStringLiteral("CGC"))->SetAsString(digitosCnpj);
    } else {
        q.SQL.SetText(QStringLiteral("SELECT codigo_cliente AS codigo, razao_social, uf, cgc, id_entidade FROM erp_fin.cliente "
                                     "WHERE codigo_cliente = :CODIGO"));
        q.ParamByName(QStringLiteral("CODIGO"))->SetAsVariant(H("CODIGO_CLIENTE")->Value());
    }
    if (porCnpj ? !digitosCnpj.isEmpty() : !H("CODIGO_CLIENTE")->IsNull())
        q.Open();
    if (q.Active() && !q.IsEmpty()) {
        if (!q.FieldByName(QStringLiteral("ID_ENTIDADE"))->IsNull() &&
            EntidadeAtiva(q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsLargeInt()) == 0)
            RecusaNota(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        H("CODIGO_CLIENTE")->SetAsVariant(q.FieldByName(QStringLiteral("CODIGO"))->Value());
        H("CODIGO_CLIENTE_FORNECEDOR")->SetAsVariant(q.FieldByName(QStringLiteral("CODIGO"))->Value());
        H("RAZAO_SOCIAL_CLIENTE")->SetAsVariant(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
        H("NOME_CLIENTE_FORNECEDOR")->SetAsVariant(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
        H("UF_CLIENTE_FORNECEDOR")->SetAsVariant(q.FieldByName(QStringLiteral("UF"))->Value());
        H("CGC_CLIENTE")->SetAsString(q.FieldByName(QStringLiteral("CGC"))->AsString());
    } else {
        for (const char *c : {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR",
                              "UF_CLIENTE_FORNECEDOR", "CGC_CLIENTE"})
            if (!H(c)->IsNull())
                H(c)->Clear();
    }
    VerificaPropriedadeRural();
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeRural()
{
    const QString sql = ModoCliente
        ? QStringLiteral("SELECT 1 FROM erp_fin.cliente c JOIN erp_ven.v_propriedade_rural p ON p.id_entidade = c.id_entidade "
                         "WHERE c.codigo_cliente = :P LIMIT 1")
        : QStringLiteral("SELECT 1 FROM erp_mat.fornecedor f JOIN erp_ven.v_propriedade_rural p ON p.id_entidade = f.id_entidade "
                         "WHERE f.codigo_fornecedor = :P LIMIT 1");
    const QVariant parte = H(ModoCliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR")->Value();
    HabilitaPropriedadeRural(!parte.isNull() && !Valor(sql, {{QStringLiteral("P"), parte}}).isNull());
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaPropriedadeRural(bool habilita)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (!habilita && (h.State() == dsInsert || h.State() == dsEdit)) {
        for (const char *c : {"ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"})
            if (!H(c)->IsNull())
                H(c)->Clear();
    }
    pnPropriedadeRural->SetVisible(habilita);
    DBEdit_Propriedade->setEnabled(habilita);
    DBEdit_Propriedade->SetReadOnly(!habilita);
    b_propriedade->SetEnabled(habilita);
}

void TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick(TObject *)
{
    if (!b_propriedade->Enabled())
        return;
    if (isVisible() && DBEdit_Propriedade->isEnabled())
        DBEdit_Propriedade->SetFocus();
    CriaPesquisasGlobais();
    const QString sql = QStringLiteral(
        "SELECT p.id_propriedade_rural AS \"Código\", p.inscricao AS \"Inscrição\", p.nome AS \"Nome\", p.endereco AS \"Endereço\"\n"
        "  FROM erp_ven.v_propriedade_rural p\n"
        " WHERE p.id_entidade = (SELECT id_entidade FROM %1 WHERE %2 = :PARTE)")
        .arg(ModoCliente ? QStringLiteral("erp_fin.cliente") : QStringLiteral("erp_mat.fornecedor"),
             ModoCliente ? QStringLiteral("codigo_cliente") : QStringLiteral("codigo_fornecedor"));
    const QVariant id = F_PesquisaGlobal5->Open(sql, 1, 3, 1, pgWordSearch, {},
                                                {{QStringLiteral("PARTE"), H(ModoCliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR")->Value()}});
    if (id.isNull())
        return;
    EditaCabecalho();
    H("ID_PROPRIEDADE_RURAL")->SetAsVariant(id);
    PropriedadeExit(DBEdit_Propriedade);
}

void TF_Nota_Entrada_Detalhe_Novo::PropriedadeExit(TObject *)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (h.State() != dsInsert && h.State() != dsEdit)
        return;
    if (H("ID_PROPRIEDADE_RURAL")->IsNull()) {
        H("DESC_PROPRIEDADE_RURAL")->Clear();
        return;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG #6753*/ p.descricao, ci.uf FROM erp_pec.propriedade_rural p "
                                 "LEFT JOIN erp_fin.cep ce ON ce.cep = p.cep LEFT JOIN erp_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade "
                                 "WHERE p.id_propriedade = :P"));
    q.ParamByName(QStringLiteral("P"))->SetAsVariant(H("ID_PROPRIEDADE_RURAL")->Value());
    q.Open();
    if (q.IsEmpty())
        return;
    if (!q.Fields[1]->IsNull())
        H("UF_CLIENTE_FORNECEDOR")->SetAsVariant(q.Fields[1]->Value());
    H("DESC_PROPRIEDADE_RURAL")->SetAsVariant(q.Fields[0]->Value());
}

void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(TObject *)
{
    if (!b_fornecedor->Enabled() || !DBEdit_Codigo->isEnabled())
        return;
    if (isVisible())
        DBEdit_Codigo->SetFocus();
    vCGCFornecedorold = QStringLiteral("0");
    CriaPesquisasGlobais();
    const QVariant codigo = F_PesquisaGlobal5->Open(
        ModoCliente ? QStringLiteral("SELECT /*PRG #1754*/ c.razao_social AS \"Razão Social\", c.codigo_cliente AS \"Código\", "
                                     "c.cgc AS \"CGC\", c.nome_fantazia AS \"Fantasia\" FROM erp_fin.cliente c "
                                     "JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade")
                    : QStringLiteral("SELECT /*PRG #1754*/ f.razao_social AS \"Razão Social\", f.codigo_fornecedor AS \"Código\", "
                                     "f.cgc AS \"CGC\", f.nome_fantasia AS \"Fantasia\" FROM erp_mat.fornecedor f "
                                     "JOIN erp_ven.entidade e ON e.id_entidade = f.id_entidade"),
        2, 1, 1, pgWordSearch, QStringLiteral("Razão Social"));
    if (codigo.isNull())
        return;
    EditaCabecalho();
    H(ModoCliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR")->SetAsVariant(codigo);
    ParteExit(DBEdit_Codigo);
}

void TF_Nota_Entrada_Detalhe_Novo::b_empresaClick(TObject *)
{
    if (!b_empresa->Enabled() || !DBEdit_Empresa->isEnabled())
        return;
    if (isVisible())
        DBEdit_Empresa->SetFocus();
    CriaPesquisasGlobais();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "select /*PRG #1754*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from erp_fis.empresa "
        "where erp.permissao_empresa(empresa.codigo_empresa) = 1 order by codigo_empresa"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    EditaCabecalho();
    H("CODIGO_EMPRESA")->SetAsVariant(codigo);
    if (DBEdit_Empresa->OnExit)
        DBEdit_Empresa->OnExit(DBEdit_Empresa);
}

void TF_Nota_Entrada_Detalhe_Novo::ModeloExit(TObject *)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (h.State() != dsInsert && h.State() != dsEdit)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT id_modelo_documento_efd, descricao FROM erp_fis.modelo_documento_efd WHERE codigo = :C"));
    q.ParamByName(QStringLiteral("C"))->SetAsString(H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed());
    q.Open();
    if (q.IsEmpty()) {
        H("ID_MODELO_DOCUMENTO_EFD")->Clear();
        H("DESCRICAO_MODELO_DOCUMENTO")->Clear();
        ConfiguraAbaEnergia();
        exibePageControlInferior();
        // A code typed that no model has is refused; an empty one just clears the model.
        if (!H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Modelo do Documento inválido ou não cadastrado!"), mtWarning, {mbOK});
            DBEdit_Modelo->SetFocus();
            Abort();
        }
        return;
    }
    H("ID_MODELO_DOCUMENTO_EFD")->SetAsVariant(q.Fields[0]->Value());
    H("DESCRICAO_MODELO_DOCUMENTO")->SetAsString(q.Fields[1]->AsString());
    ConfiguraAbaTransporte();
    ConfiguraAbaEnergia();
    exibePageControlInferior();
    Transporte->HabilitaTransporte();
    Transporte->AtualizaTransportadoraCTe();
    Transporte->GuardaAplicados();
    // Another model: the key is asked again where the panel applies; the situation of a key
    // matters only for an NF-e.
    ConsultaChave->ExibeConsultaChaveAcesso();
    if (ConsultaChave->PnConsultaChaveAcesso->isVisibleTo(this)) {
        ConsultaChave->v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = QStringLiteral("N");
        ConsultaChave->DBEdit_ChaveAcessoNFeExit();
    }
    if (H("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed() != QLatin1String("55"))
        ErroChaveAcessoSefaz = QStringLiteral("N");
}

void TF_Nota_Entrada_Detalhe_Novo::b_NF_OrigemClick(TObject *)
{
    if (!b_NF_Origem->Enabled())
        return;
    if (isVisible() && DBEdit_NotaComplemento->isEnabled())
        DBEdit_NotaComplemento->SetFocus();
    const QString sql = ModoCliente
        ? QStringLiteral("SELECT n.nota_entrada AS \"N° NF\", n.serie AS \"Série\", coalesce(n.codigo_cliente, n.codigo_fornecedor) "
                         "AS \"Cliente\", coalesce(c.razao_social, f.razao_social) AS \"Razão Social\", "
                         "n.sequencial_nota_entrada AS \"Chave NF\"\n"
                         "  FROM erp_mat.nota_entrada n LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
                         "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
                         " WHERE n.codigo_empresa = :EMPRESA\n"
                         "   AND (:PARTE::bigint IS NULL OR coalesce(n.codigo_cliente, n.codigo_fornecedor) = :PARTE::bigint)")
        : QStringLiteral("SELECT n.nota_entrada AS \"N° NF\", n.serie AS \"Série\", coalesce(n.codigo_fornecedor, n.codigo_cliente) "
                         "AS \"Fornecedor\", coalesce(f.razao_social, c.razao_social) AS \"Razão Social\", "
                         "n.sequencial_nota_entrada AS \"Chave NF\", coalesce(f.cgc, c.cgc) AS \"CGC\"\n"
                         "  FROM erp_mat.nota_entrada n LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
                         "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
                         " WHERE n.codigo_empresa = :EMPRESA\n"
                         "   AND (:PARTE::bigint IS NULL OR coalesce(n.codigo_fornecedor, n.codigo_cliente) = :PARTE::bigint)");
    CriaPesquisasGlobais();
    const QVariant chave = F_PesquisaGlobal5->Open(
        sql, 5, 1, 1, pgWordSearch, {},
        {{QStringLiteral("EMPRESA"), H("CODIGO_EMPRESA")->Value()},
         {QStringLiteral("PARTE"), H(ModoCliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR")->Value()}});
    if (chave.isNull())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT nota_entrada, serie, codigo_cliente, coalesce(codigo_fornecedor, codigo_cliente) AS parte "
                                 "FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsVariant(chave);
    q.Open();
    if (q.IsEmpty())
        return;
    EditaCabecalho();
    H("NOTA_COMPLEMENTO")->SetAsVariant(q.FieldByName(QStringLiteral("NOTA_ENTRADA"))->Value());
    H("SERIE_COMPLEMENTO")->SetAsVariant(q.FieldByName(QStringLiteral("SERIE"))->Value());
    // The origin invoice's party becomes this invoice's.
    if (ModoCliente)
        H("CODIGO_CLIENTE")->SetAsVariant(q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    else
        H("CODIGO_FORNECEDOR")->SetAsVariant(q.FieldByName(QStringLiteral("PARTE"))->Value());
    vCGCFornecedorold = QStringLiteral("0");
    ParteExit(DBEdit_Codigo);
}
