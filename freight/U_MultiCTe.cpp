#include "U_MultiCTe.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Controls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

#include <QDateTime>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace frete::multicte;

QPointer<TF_MultiCTe> F_MultiCTe;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// A statement with its values bound by name.
void Executa(const QString &sql, const QVariantMap &valores)
{
    TQuery q;
    q.SQL.SetText(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        TParam *p = q.ParamByName(it.key());
        if (it.value().typeId() == QMetaType::QByteArray)
            p->SetAsBytes(it.value().toByteArray());
        else if (it.value().typeId() == QMetaType::QString && it.value().toString().size() > 4000)
            p->SetAsMemo(it.value().toString());
        else
            p->SetAsVariant(it.value());
    }
    q.ExecSQL();
}

// A number as the plain text the messages carry ("1200.5", "12").
QString Decimal(const TField *f) { return f->IsNull() ? QStringLiteral("0") : f->AsString().replace(QLatin1Char(','), QLatin1Char('.')); }

// A platform date ("dd/mm/yyyy hh:nn:ss", the library's format) as a date-time.
QDateTime LeDataHora(const QString &texto)
{
    const QString t = texto.trimmed();
    for (const char *formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    if (iso.isValid())
        return QDateTime(iso.date(), iso.time());
    if (t.isEmpty())
        return {};
    throw Exception(U("Data inválida no retorno da plataforma Multi CTe: ") + t);
}

QVariant SoData(const QString &texto)
{
    const QDateTime d = LeDataHora(texto);
    return d.isValid() ? QVariant(QDateTime(d.date(), QTime(0, 0))) : QVariant();
}

const char *const kSqlRomaneio = R"SQL(
SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL,
       REPLACE(R.PLACA_VEICULO, ' ', '') AS PLACA_VEICULO, R.PLACA_CARRETA, R.PLACA_CARRETA2,
       NVL(T.UF, R.UF_PLACA) AS UF_PLACA,
       CASE WHEN R.TIPO_TRANSPORTE = 'PR' THEN 0 ELSE 1 END AS TIPO_TRANSPORTE,
       O.CODIGO_INTEGRACAO_MULTICTE AS TIPO_OPERACAO, O.DESCRICAO AS DESCRICAO_TIPO_OPERACAO,
       M.MDFE_NUMERO, M.MDFE_SERIE, M.MDFE_SITUACAO,
       CASE M.MDFE_SITUACAO WHEN 'D' THEN 'Digitação' WHEN 'A' THEN 'Autorizada' WHEN 'G' THEN 'Denegada'
            WHEN 'C' THEN 'Cancelada' WHEN 'E' THEN 'Encerrada' WHEN 'P' THEN 'Processamento'
            ELSE 'Não Emitido' END AS MDFE_DESCRICAO_SITUACAO,
       M.MDFE_NUMERO || ' - ' || M.MDFE_SERIE AS MDFE_DESCRICAO_NUMERO,
       R.SEQUENCIAL_TRANSPORTADORA || ' - ' || T.RAZAO_SOCIAL AS DESCRICAO_TRANSPORTADOR,
       M.PROTOCOLO_INTEGRACAO, M.SITUACAO_CANCELAMENTO, M.ID_ROMANEIO_MULTICTE, M.SITUACAO_CARGA_MULTICTE
  FROM ERP_VEN.ROMANEIO R
  LEFT JOIN ERP_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN ERP_VEN.ROMANEIO_MULTICTE M ON M.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
  LEFT JOIN ERP_VEN.TIPO_OPERACAO_TRANSP O ON O.ID_TIPO_OPERACAO_TRANSP = R.ID_TIPO_OPERACAO_TRANSP
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND NVL(M.SITUACAO_CANCELAMENTO, 'X') <> 'C'
 ORDER BY M.ID_ROMANEIO_MULTICTE
)SQL";

// An item row of a cancelled cargo is left out everywhere: its order looks never sent.
const char *const kItemVivo = R"SQL(
NOT EXISTS (SELECT 1 FROM ERP_VEN.ROMANEIO_MULTICTE RC
             WHERE RC.SEQUENCIAL_ROMANEIO = I.SEQUENCIAL_ROMANEIO
               AND RC.PROTOCOLO_INTEGRACAO = I.PROTOCOLO_INTEGRACAO_CARGA
               AND RC.SITUACAO_CANCELAMENTO = 'C'))SQL";

const char *const kSqlNotasFiscais = R"SQL(
SELECT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END AS SEL,
       NVL(MN.CODIGO, MC.CODIGO) AS MODELO, N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO, N.SITUACAO,
       SUBSTR(ERP_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) AS SITUACAO_NOTA,
       N.ID_ENTIDADE_DEST AS CODIGO_ENTIDADE_DEST, N.NOME_DEST, N.DEST_DOCUMENTO AS CNPJ_CPF_DEST,
       TRIM(N.DEST_LOGRADOURO) AS LOGRADOURO_DEST, N.DEST_NUMERO AS NUMERO_DEST, N.DEST_BAIRRO AS BAIRRO_DEST,
       N.DEST_CEP AS CEP_DEST, N.DEST_CODIGO_MUNICIPIO AS CODIGO_MUNICIPIO_DEST, N.DEST_MUNICIPIO AS MUNICIPIO_DEST,
       N.DEST_IE AS INSCRICAO_ESTADUAL_DEST,
       CASE WHEN NVL(N.DEST_CODIGO_PAIS, '1058') <> '1058' THEN 'E'
            WHEN LENGTH(ERP.SO_NUMERO(N.DEST_DOCUMENTO)) = 11 THEN 'F' ELSE 'J' END AS TIPO_DEST,
       3 AS CODIGO_ATIVIDADE_DEST, '0' AS NUMERO_CARTAO_CIOT_DEST,
       N.VALOR_TOTAL, N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, N.PESO_BRUTO, N.PESO_LIQUIDO,
       S.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, NVL(P.ORDEM_CARREGAMENTO, 0) AS ORDEM_CARREGAMENTO,
       CASE WHEN ABS(NVL(R.KM_FINAL, 0) - NVL(R.KM_INICIAL, 0)) = 0 THEN NVL(SE.DISTANCIA_KM, 0)
            ELSE ABS(NVL(R.KM_FINAL, 0) - NVL(R.KM_INICIAL, 0)) END AS TOTAL_KM,
       EM.NOME AS NOME_MOTORISTA, EM.CPF_CNPJ AS CPF_MOTORISTA,
       I.ID_ITEM_MULTICTE, I.INTEGRADO, I.PROTOCOLO_INTEGRACAO, I.PROTOCOLO_INTEGRACAO_CARGA, I.TOKEN_NF,
       I.CTE_NUMERO, I.CTE_SERIE, I.CTE_CHAVE_ACESSO, I.CTE_DATA_EMISSAO, I.CTE_SITUACAO, I.CTE_LOG_ERROS,
       I.CTE_FINALIZADO,
       CASE WHEN I.INTEGRADO = 1 THEN 'SIM' ELSE 'NÃO' END AS CTE_INTEGRADO,
       CASE I.CTE_SITUACAO WHEN 'A' THEN 'Autorizada' WHEN 'C' THEN 'Cancelada' WHEN 'G' THEN 'Denegada'
            WHEN 'D' THEN 'Digitação' WHEN 'P' THEN 'Processamento' WHEN 'R' THEN 'Rejeitada'
            WHEN 'T' THEN 'Transmitida' WHEN 'V' THEN 'Validada' WHEN 'I' THEN 'Incompleta' END AS DESCRICAO_CTE_SITUACAO,
       COUNT(*) OVER () - SUM(NVL(I.INTEGRADO, 0)) OVER () AS TOTAL_NAO_INTEGRADO
  FROM ERP_MAT.NOTA_SAIDA S
  JOIN ERP_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL
  JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO
  JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO
  LEFT JOIN ERP_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
  LEFT JOIN ERP_FIS.MODELO_DOCUMENTO_EFD MN ON MN.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD
  LEFT JOIN ERP_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD
  LEFT JOIN ERP_VEN.SETOR_ENTREGA SE ON SE.CODIGO_SETOR_ENTREGA = R.CODIGO_SETOR_ENTREGA
  LEFT JOIN ERP_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN ERP_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = F.ID_ENTIDADE
  LEFT JOIN ERP_VEN.ITEM_MULTICTE I ON I.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO
        AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND %ITEM_VIVO%
 WHERE S.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND (NVL(P.REENTREGA, 0) = 0
        OR EXISTS (SELECT 1 FROM ERP_VEN.CONTROLE_PEDIDO_ENTREGAS CE
                    WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                      AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = S.SEQUENCIAL_ROMANEIO))
 ORDER BY N.NUMERO_DOCUMENTO
)SQL";

const char *const kSqlDadosAPI = R"SQL(
SELECT P.CODIGO_FILIAL_INTEG_MULTI_CTE, P.ID_INTEGRACAO_API_MULTI_CTE, A.NOME, A.URL, A.TOKEN
  FROM ERP_VEN.PARAMETROS P
  LEFT JOIN ERP_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = P.ID_INTEGRACAO_API_MULTI_CTE
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
)SQL";

const char *const kSqlItem = R"SQL(
SELECT I.ID_ITEM_MULTICTE, I.SEQUENCIAL_ROMANEIO, I.SEQUENCIAL_PEDIDO, I.INTEGRADO, I.PROTOCOLO_INTEGRACAO,
       I.PROTOCOLO_INTEGRACAO_CARGA, I.TOKEN_NF, I.CTE_NUMERO, I.CTE_SERIE, I.CTE_CHAVE_ACESSO, I.CTE_DATA_EMISSAO,
       I.CTE_SITUACAO
  FROM ERP_VEN.ITEM_MULTICTE I
 WHERE I.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND %ITEM_VIVO%
 ORDER BY I.ID_ITEM_MULTICTE
)SQL";

const char *const kSqlRomaneioMultiCTe = R"SQL(
SELECT ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, PROTOCOLO_INTEGRACAO, DATA_CANCELAMENTO, MOTIVO_CANCELAMENTO,
       MOTIVO_REJEICAO_CANCELAMENTO, SITUACAO_CANCELAMENTO, USUARIO_CANCELAMENTO, SITUACAO_CARGA_MULTICTE,
       MDFE_NUMERO, MDFE_SERIE, MDFE_CHAVE_ACESSO, MDFE_DATA_EMISSAO, MDFE_SITUACAO
  FROM ERP_VEN.ROMANEIO_MULTICTE
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'
 ORDER BY ID_ROMANEIO_MULTICTE
)SQL";

const char *const kSqlRemetente = R"SQL(
SELECT E.CNPJ AS CGC, E.RAZAO_SOCIAL, E.NOME_FANTASIA, E.INSCRICAO_ESTADUAL, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CEP,
       CI.DESCRICAO AS CIDADE, CI.CODIGO_MUNICIPIO_IBGE, E.TIPO_PESSOA, 2 AS CODIGO_ATIVIDADE, 0 AS NUMERO_CARTAO_CIOT
  FROM ERP_FIS.EMPRESA E
  LEFT JOIN ERP_FIN.CEP C ON C.CEP = E.CEP
  LEFT JOIN ERP_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE
 WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA
)SQL";

const char *const kSqlTransportadora = R"SQL(
SELECT T.CGC, T.RAZAO_SOCIAL, EN.FANTASIA, T.RNTRC, NVL(T.LIBERACAO_PAGAMENTO, 0) AS LIBERACAO_PAGAMENTO,
       T.ENDERECO, T.NUMERO, T.BAIRRO, T.CEP, T.INSCRICAO_ESTADUAL, CI.DESCRICAO AS CIDADE, CI.CODIGO_MUNICIPIO_IBGE
  FROM ERP_VEN.TRANSPORTADORA T
  LEFT JOIN ERP_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = T.ID_ENTIDADE
  LEFT JOIN ERP_FIN.CEP C ON C.CEP = EN.CEP
  LEFT JOIN ERP_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE
 WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA
)SQL";

// The tractor and up to two trailers of the load list with their fleet equipment (plates
// compared without blanks and dashes); the second trailer counts only with its equipment.
const char *const kSqlVeiculo = R"SQL(
SELECT V.ORDEM, V.TIPO_VEICULO, V.TIPO_MODELO_VEICULAR_CARGA,
       CASE E.TIPO_RODADO WHEN '01' THEN 1 WHEN '02' THEN 2 WHEN '03' THEN 3 WHEN '04' THEN 4 WHEN '05' THEN 5
            WHEN '06' THEN 6 ELSE 0 END AS TIPO_RODADO,
       CASE E.TIPO_CARROCERIA WHEN '01' THEN 1 WHEN '02' THEN 2 WHEN '03' THEN 3 WHEN '04' THEN 4 WHEN '05' THEN 6
            ELSE 0 END AS TIPO_CARROCERIA,
       E.RNTRC, NVL(E.CAPACIDADE_CARGA, 0) AS CAPACIDADE_CARGA, E.CAPACIDADE_M3,
       TO_CHAR(E.DATA_AQUISICAO, 'dd/MM/yyyy') AS DATA_AQUISICAO,
       CASE WHEN V.ORDEM = 3 THEN REPLACE(REPLACE(E.NUMERO_PLACA, ' ', ''), '-', '') ELSE V.PLACA END AS PLACA_VEICULO,
       V.UF_PLACA, E.RENAVAM, TF.CODIGO_TIPO AS CODIGO_MODELO_VEICULAR, TF.DESCRICAO AS DESCRICAO_MODELO_VEICULAR
  FROM (SELECT 1 AS ORDEM, REPLACE(REPLACE(R.PLACA_VEICULO, ' ', ''), '-', '') AS PLACA, 0 AS TIPO_VEICULO,
               4 AS TIPO_MODELO_VEICULAR_CARGA, R.UF_PLACA
          FROM ERP_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
        UNION ALL
        SELECT 2, REPLACE(REPLACE(R.PLACA_CARRETA, ' ', ''), '-', ''), 1, 3, R.UF_PLACA
          FROM ERP_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
        UNION ALL
        SELECT 3, REPLACE(REPLACE(R.PLACA_CARRETA2, ' ', ''), '-', ''), 1, 3, R.UF_PLACA
          FROM ERP_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) V
  LEFT JOIN LATERAL (SELECT * FROM ERP_FRO.EQUIPAMENTO Q
                      WHERE REPLACE(REPLACE(Q.NUMERO_PLACA, ' ', ''), '-', '') = V.PLACA
                      ORDER BY Q.CODIGO_EQUIPAMENTO LIMIT 1) E ON TRUE
  LEFT JOIN ERP_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO
 WHERE NVL(CASE WHEN V.ORDEM = 3 THEN REPLACE(REPLACE(E.NUMERO_PLACA, ' ', ''), '-', '') ELSE V.PLACA END, ' ') <> ' '
 ORDER BY V.ORDEM
)SQL";

const char *const kSqlItensNotaFiscal = R"SQL(
SELECT I.ID_ITEM_NOTA, M.CODIGO_GRUPO, I.CODIGO_PRODUTO, G.DESCRICAO AS DESCRICAO_GRUPO, I.DESCRICAO,
       M.PESO_LIQUIDO, M.PESO_BRUTO, I.QUANTIDADE, I.UNIDADE_MEDIDA, I.VALOR_UNITARIO,
       CASE UPPER(TC.DESCRICAO) WHEN 'RESFRIADO' THEN 1 WHEN 'CONGELADO' THEN 2 ELSE 3 END AS CODIGO_TIPO_CARGA,
       CASE UPPER(TC.DESCRICAO) WHEN 'RESFRIADO' THEN 'RESFRIADO' WHEN 'CONGELADO' THEN 'CONGELADO'
            ELSE 'MISTA' END AS DESCRICAO_TIPO_CARGA
  FROM ERP_NFE.ITEM_NOTA I
  LEFT JOIN ERP_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  LEFT JOIN ERP_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL
  LEFT JOIN ERP_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO
  LEFT JOIN ERP_VEN.TIPO_CONSERVACAO TC ON TC.ID_TIPO_CONSERVACAO = PR.ID_TIPO_CONSERVACAO
 WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY I.NUMERO_ITEM, I.ID_ITEM_NOTA
)SQL";

QString ComItemVivo(const char *sql)
{
    return QString::fromUtf8(sql).replace(QStringLiteral("%ITEM_VIVO%"), QString::fromUtf8(kItemVivo));
}

TSpeedButton *Botao(QWidget *pai, QLayout *l, const char *nome, const QString &texto)
{
    auto *b = new TSpeedButton(pai, QString::fromLatin1(nome), texto);
    l->addWidget(b);
    return b;
}

const char *const kEnumTipoRodado[] = {"NaoAplicavel", "Truck", "Toco", "CavaloMecanico", "VAN", "Utilitario", "Outros"};
const char *const kEnumTipoCarroceria[] = {"NaoAplicavel", "Aberta",  "FechadaBau", "Graneleira",
                                           "PortaContainer", "Utilitario", "Sider", "Todos"};
const char *const kEnumModeloVeicular[] = {"SemModeloVeicular", "Todos", "Geral", "Reboque", "Tracao"};

QString Enum(const char *const *nomes, int quantidade, int valor)
{
    return QString::fromLatin1(nomes[valor >= 0 && valor < quantidade ? valor : 0]);
}

}  // namespace

// ---- Cancellation reason --------------------------------------------------------------------------

TF_MultiCTeMotivoCancelamento::TF_MultiCTeMotivoCancelamento(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_MultiCTeMotivoCancelamento"));
    SetCaption(QStringLiteral("Motivo Cancelamento Carga MultiCTe"));
    btnConfirmar = new TSpeedButton(ToolBar1, QStringLiteral("btnConfirmar"), QStringLiteral("&Confirmar"));
    btnConfirmar->SetHint(QStringLiteral("Fechar a tela"));
    btnConfirmar->OnClick = Handler(this, &TF_MultiCTeMotivoCancelamento::btnConfirmarClick);
    Label1 = new TLabel(this, QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Motivo Cancelamento"));
    edtMotivo = new TMemo(this, QStringLiteral("edtMotivo"));
    ClientLayout()->addWidget(Label1);
    ClientLayout()->addWidget(edtMotivo, 1);
    resize(520, 260);
}

QString TF_MultiCTeMotivoCancelamento::Motivo() const
{
    return edtMotivo->Text().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TF_MultiCTeMotivoCancelamento::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    edtMotivo->Clear();
}

void TF_MultiCTeMotivoCancelamento::btnConfirmarClick(TObject *)
{
    if (Motivo().size() < 20) {
        MessageDlg(QStringLiteral("O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres."), mtError,
                   {mbOK});
        return;
    }
    SetModalResult(mrOk);
}

// ---- Console --------------------------------------------------------------------------------------

TF_MultiCTe::TF_MultiCTe(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_MultiCTe"));
    SetCaption(QStringLiteral("Multi CTe"));
    auto consulta = [this](const char *nome, const QString &sql) {
        auto *q = new TQuery(QString::fromLatin1(nome));
        q->SetDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.SetText(sql);
        connect(this, &QObject::destroyed, [q] { delete q; });
        return q;
    };
    Q_Romaneio = consulta("Q_Romaneio", QString::fromUtf8(kSqlRomaneio));
    Q_NotasFiscais = consulta("Q_NotasFiscais", ComItemVivo(kSqlNotasFiscais));
    // Marks typed in SEL stay in memory.
    Q_NotasFiscais->SetCachedUpdates(true);
    Q_DadosAPI = consulta("Q_DadosAPI", QString::fromUtf8(kSqlDadosAPI));
    Q_ItemMultiCTe = consulta("Q_ItemMultiCTe", ComItemVivo(kSqlItem));
    Q_RomaneioMultiCTe = consulta("Q_RomaneioMultiCTe", QString::fromUtf8(kSqlRomaneioMultiCTe));
    Q_Remetente = consulta("Q_Remetente", QString::fromUtf8(kSqlRemetente));
    Q_Transportadora = consulta("Q_Transportadora", QString::fromUtf8(kSqlTransportadora));
    Q_Veiculo = consulta("Q_Veiculo", QString::fromUtf8(kSqlVeiculo));
    Q_ItensNotaFiscal = consulta("Q_ItensNotaFiscal", QString::fromUtf8(kSqlItensNotaFiscal));
    DS_NotasFiscais = new TDataSource(Q_NotasFiscais);
    connect(this, &QObject::destroyed, [ds = DS_NotasFiscais] { delete ds; });

    B_Localiza = new TSpeedButton(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"));
    B_Localiza->SetHint(QStringLiteral("Localizar Notas Fiscais"));
    B_Localiza->OnClick = Handler(this, &TF_MultiCTe::B_LocalizaClick);

    // Header.
    auto *cabecalho = new TGroupBox(this, QStringLiteral("GroupBoxCabecalho"));
    auto *gc = new QGridLayout(cabecalho);
    auto rotulo = [this, gc](const char *nome, const QString &titulo, int linha, int coluna) {
        gc->addWidget(new QLabel(titulo), linha, coluna);
        auto *l = new TLabel(this, QString::fromLatin1(nome));
        gc->addWidget(l, linha, coluna + 1);
        return l;
    };
    lblRomaneio = rotulo("lblRomaneio", QStringLiteral("Romaneio"), 0, 0);
    lblTransportador = rotulo("lblTransportador", QStringLiteral("Transportador"), 0, 2);
    lblPlaca = rotulo("lblPlaca", QStringLiteral("Placa"), 1, 0);
    lblSituacaoCarga = rotulo("lblSituacaoCarga", U("Sitação Carga"), 1, 2);
    auto *mdfe = new TGroupBox(this, QStringLiteral("GroupBoxMDFe"));
    mdfe->SetCaption(QStringLiteral("MDFe"));
    auto *gm = new QGridLayout(mdfe);
    gm->addWidget(new QLabel(U("Número")), 0, 0);
    lblMDFeNumero = new TLabel(this, QStringLiteral("lblMDFeNumero"));
    gm->addWidget(lblMDFeNumero, 0, 1);
    gm->addWidget(new QLabel(U("Situação")), 1, 0);
    lblMDFeSituacao = new TLabel(this, QStringLiteral("lblMDFeSituacao"));
    gm->addWidget(lblMDFeSituacao, 1, 1);
    gc->addWidget(mdfe, 0, 4, 2, 1);
    ClientLayout()->addWidget(cabecalho);

    // Marks and grid.
    auto *corpo = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    auto *marcas = new QHBoxLayout;
    b_SelecionarTodos = Botao(this, marcas, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = Botao(this, marcas, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = Botao(this, marcas, "b_InverterSelecao", U("Inverter Seleção"));
    marcas->addStretch(1);
    auto *bandas = new QLabel(U("Notas Fiscais Emitidas  |  MultiCTe"));
    esquerda->addLayout(marcas);
    esquerda->addWidget(bandas);
    cxGridNotasFiscais = new TDBGrid(this, QStringLiteral("cxGridNotasFiscais"));
    cxGridNotasFiscais->SetDataSource(DS_NotasFiscais);
    auto coluna = [this](const char *campo, const QString &titulo, int largura) {
        TColumn *c = cxGridNotasFiscais->AddColumn(QString::fromLatin1(campo), titulo);
        c->SetWidth(largura);
        c->ReadOnly = true;
        return c;
    };
    TColumn *sel = coluna("SEL", QString(), 30);
    sel->ReadOnly = false;
    sel->CheckBox = true;
    sel->ValueChecked = QStringLiteral("1");
    sel->ValueUnchecked = QStringLiteral("0");
    coluna("MODELO", QStringLiteral("Mod."), 40);
    coluna("ESPECIE", QStringLiteral("Esp"), 40);
    coluna("SERIE", U("Série"), 40);
    coluna("NUMERO_DOCUMENTO", QStringLiteral("Documento"), 80);
    coluna("SITUACAO_NOTA", U("Situação"), 90);
    coluna("CODIGO_ENTIDADE_DEST", U("Destinatário"), 80);
    coluna("NOME_DEST", U("Razão Social"), 200);
    coluna("NUMERO_PEDIDO", QStringLiteral("Pedido"), 70);
    coluna("CTE_INTEGRADO", QStringLiteral("Integrado"), 60);
    coluna("CTE_NUMERO", QStringLiteral("CTe"), 70);
    coluna("DESCRICAO_CTE_SITUACAO", U("Situação CTe"), 90);
    coluna("ID_NOTA_FISCAL", QString(), 10)->SetVisible(false);
    coluna("ID_ITEM_MULTICTE", QString(), 10)->SetVisible(false);
    esquerda->addWidget(cxGridNotasFiscais, 1);
    corpo->addLayout(esquerda, 1);

    // Functions.
    auto *funcoes = new QVBoxLayout;
    auto grupo = [this, funcoes](const char *nome, const QString &titulo) {
        auto *g = new TGroupBox(this, QString::fromLatin1(nome));
        g->SetCaption(titulo);
        auto *l = new QVBoxLayout(g);
        funcoes->addWidget(g);
        return l;
    };
    QVBoxLayout *op = grupo("GroupBoxOperacoes", U("Operações"));
    btnEnviarNFe = Botao(this, op, "btnEnviarNFe", QStringLiteral("Envia"));
    btnResolveNFe = Botao(this, op, "btnResolveNFe", QStringLiteral("Resolve"));
    btnCancelaNFe = Botao(this, op, "btnCancelaNFe", QStringLiteral("Cancela"));
    QVBoxLayout *cte = grupo("GroupBoxCTe", QStringLiteral("CTe"));
    btnVisualizaCTe = Botao(this, cte, "btnVisualizaCTe", QStringLiteral("Visualizar"));
    btnImprimeCTe = Botao(this, cte, "btnImprimeCTe", QStringLiteral("Imprimir"));
    QVBoxLayout *md = grupo("GroupBoxMDFeFuncoes", QStringLiteral("MDFe"));
    btnVisualizaMDFe = Botao(this, md, "btnVisualizaMDFe", QStringLiteral("Visualizar"));
    btnImprimeMDFe = Botao(this, md, "btnImprimeMDFe", QStringLiteral("Imprimir"));
    funcoes->addStretch(1);
    corpo->addLayout(funcoes);
    ClientLayout()->addLayout(corpo, 1);

    auto *progresso = new TGroupBox(this, QStringLiteral("GroupBoxProgresso"));
    progresso->SetCaption(QStringLiteral("Progresso"));
    auto *lp = new QVBoxLayout(progresso);
    RichProgresso = new QTextEdit(progresso);
    RichProgresso->setObjectName(QStringLiteral("RichProgresso"));
    RichProgresso->setReadOnly(true);
    lp->addWidget(RichProgresso);
    ClientLayout()->addWidget(progresso);

    btnEnviarNFe->OnClick = Handler(this, &TF_MultiCTe::btnEnviarNFeClick);
    btnResolveNFe->OnClick = Handler(this, &TF_MultiCTe::btnResolveNFeClick);
    btnCancelaNFe->OnClick = Handler(this, &TF_MultiCTe::btnCancelaNFeClick);
    btnVisualizaCTe->OnClick = Handler(this, &TF_MultiCTe::btnVisualizaCTeClick);
    btnImprimeCTe->OnClick = Handler(this, &TF_MultiCTe::btnImprimeCTeClick);
    btnVisualizaMDFe->OnClick = Handler(this, &TF_MultiCTe::btnVisualizaMDFeClick);
    btnImprimeMDFe->OnClick = Handler(this, &TF_MultiCTe::btnImprimeMDFeClick);
    b_SelecionarTodos->OnClick = Handler(this, &TF_MultiCTe::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = Handler(this, &TF_MultiCTe::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = Handler(this, &TF_MultiCTe::b_InverterSelecaoClick);
    resize(1200, 680);
}

TF_MultiCTe::~TF_MultiCTe()
{
    // The grid goes with the window's children, after the data source and queries.
    cxGridNotasFiscais->SetDataSource(nullptr);
}

QString TF_MultiCTe::Romaneio() const { return QString::number(FSequencialRomaneio); }

void TF_MultiCTe::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    B_LocalizaClick(Sender);
}

void TF_MultiCTe::exibirLog(const QString &texto, TColor cor)
{
    QTextCharFormat formato;
    formato.setForeground(ColorToQColor(cor));
    formato.setFontWeight(cor == clBlack ? QFont::Normal : QFont::Bold);
    QTextCursor cursor(RichProgresso->document());
    cursor.movePosition(QTextCursor::End);
    if (!RichProgresso->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(texto, formato);
    RichProgresso->setTextCursor(cursor);
    if (RichProgresso->isVisible() && RichProgresso->isEnabled())
        RichProgresso->setFocus();
    Application->ProcessMessages();
}

void TF_MultiCTe::ErroEmVermelho(const QString &abertura, const QString &mensagem)
{
    exibirLog(QStringLiteral(" "));
    exibirLog(abertura + QStringLiteral("\r\n") + mensagem + QStringLiteral("\r\n)"), clRed);
}

QString TF_MultiCTe::DescricaoSituacaoCarga(const QString &nome)
{
    static const QMap<QString, QString> textos = {
        {QStringLiteral("NaLogistica"), U("Na Logística")},
        {QStringLiteral("CalculoFrete"), U("Cálculo de Frete")},
        {QStringLiteral("AgTransportador"), QStringLiteral("Aguardando Transportador")},
        {QStringLiteral("AgNFe"), QStringLiteral("Aguardando NFe")},
        {QStringLiteral("PendeciaDocumentos"), U("Pendência de Documentos")},
        {QStringLiteral("AgImpressaoDocumentos"), U("Aguardando Impressão dos Documentos")},
        {QStringLiteral("ProntoTransporte"), QStringLiteral("Pronto para Transporte")},
        {QStringLiteral("EmTransporte"), QStringLiteral("Em Transporte")},
        {QStringLiteral("LiberadoPagamento"), QStringLiteral("Liberado para Pagamento")},
        {QStringLiteral("Encerrada"), QStringLiteral("Encerrada")},
        {QStringLiteral("Cancelada"), QStringLiteral("Cancelada")},
        {QStringLiteral("AgIntegracao"), U("Aguardando Integração")},
        {QStringLiteral("EmTransbordo"), QStringLiteral("Em Transbordo")},
        {QStringLiteral("Anulada"), QStringLiteral("Anulada")},
        {QStringLiteral("Todas"), QStringLiteral("Todas")},
        {QStringLiteral("PermiteCTeManual"), QStringLiteral("Permite CTe Manual")},
        {QStringLiteral("Nova"), QStringLiteral("Nova")},
    };
    return textos.value(nome.trimmed(), QStringLiteral("Aguardando Envio"));
}

QString TF_MultiCTe::SiglaSituacaoCTe(const QString &s)
{
    static const QMap<QString, QString> siglas = {
        {QStringLiteral("Autorizada"), QStringLiteral("A")},
        {QStringLiteral("Cancelada"), QStringLiteral("C")},
        {QStringLiteral("Denegada"), QStringLiteral("G")},
        {QStringLiteral("Rejeitada"), QStringLiteral("R")},
        {QStringLiteral("Pendente"), QStringLiteral("P")},
        {QStringLiteral("Enviada"), QStringLiteral("T")},
        {QStringLiteral("Inutilizada"), QStringLiteral("C")},
        {QStringLiteral("EmDigitacao"), QStringLiteral("I")},
        {QStringLiteral("EmCancelamento"), QStringLiteral("P")},
        {QStringLiteral("EmInutilizacao"), QStringLiteral("P")},
        {QStringLiteral("Anulado"), QStringLiteral("R")},
        {QStringLiteral("AguardandoAssinatura"), QStringLiteral("P")},
        {QStringLiteral("AguardandoAssinaturaCancelamento"), QStringLiteral("P")},
        {QStringLiteral("AguardandoAssinaturaInutilizacao"), QStringLiteral("P")},
        {QStringLiteral("AguardandoEmissaoEmail"), QStringLiteral("P")},
        {QStringLiteral("AguardandoNFSe"), QStringLiteral("P")},
        {QStringLiteral("ContingenciaFSDA"), QStringLiteral("P")},
        {QStringLiteral("AnuladoGerencialmente"), QStringLiteral("C")},
    };
    return siglas.value(s.trimmed());
}

QString TF_MultiCTe::SiglaSituacaoMDFe(const QString &s)
{
    static const QMap<QString, QString> siglas = {
        {QStringLiteral("Todos"), QStringLiteral("P")},
        {QStringLiteral("EmDigitacao"), QStringLiteral("D")},
        {QStringLiteral("Pendente"), QStringLiteral("P")},
        {QStringLiteral("Enviado"), QStringLiteral("P")},
        {QStringLiteral("Autorizado"), QStringLiteral("A")},
        {QStringLiteral("EmEncerramento"), QStringLiteral("P")},
        {QStringLiteral("Encerrado"), QStringLiteral("A")},
        {QStringLiteral("EmCancelamento"), QStringLiteral("P")},
        {QStringLiteral("Cancelado"), QStringLiteral("C")},
        {QStringLiteral("Rejeicao"), QStringLiteral("D")},
        {QStringLiteral("EmitidoContingencia"), QStringLiteral("P")},
        {QStringLiteral("AguardandoCompraValePedagio"), QStringLiteral("P")},
        {QStringLiteral("EventoInclusaoMotoristaEnviado"), QStringLiteral("P")},
    };
    return siglas.value(s.trimmed());
}

// ---- Refresh and buttons --------------------------------------------------------------------------

void TF_MultiCTe::B_LocalizaClick(TObject *)
{
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(FSequencialRomaneio);
    Q_Romaneio->Open();
    Q_NotasFiscais->Close();
    Q_NotasFiscais->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(FSequencialRomaneio);
    Q_NotasFiscais->Open();
    const auto r = [this](const char *c) { return Q_Romaneio->FieldByName(QString::fromLatin1(c))->AsString(); };
    lblRomaneio->SetCaption(Q_Romaneio->IsEmpty() ? QString() : r("SEQUENCIAL_ROMANEIO"));
    lblTransportador->SetCaption(Q_Romaneio->IsEmpty() ? QString() : r("DESCRICAO_TRANSPORTADOR"));
    lblPlaca->SetCaption(Q_Romaneio->IsEmpty() ? QString() : r("PLACA_VEICULO"));
    lblSituacaoCarga->SetCaption(Q_Romaneio->IsEmpty() ? QString() : DescricaoSituacaoCarga(r("SITUACAO_CARGA_MULTICTE")));
    lblMDFeNumero->SetCaption(Q_Romaneio->IsEmpty() || r("MDFE_NUMERO").isEmpty() ? QString() : r("MDFE_DESCRICAO_NUMERO"));
    lblMDFeSituacao->SetCaption(Q_Romaneio->IsEmpty() ? QString() : r("MDFE_DESCRICAO_SITUACAO"));
    if (Q_Romaneio->IsEmpty())
        return;
    const qint64 empresa = Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    Q_DadosAPI->Close();
    Q_DadosAPI->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(empresa);
    Q_DadosAPI->Open();
    Q_Remetente->Close();
    Q_Remetente->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(empresa);
    Q_Remetente->Open();
    Q_Transportadora->Close();
    Q_Transportadora->ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))
        ->SetAsLargeInt(Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsLargeInt());
    Q_Transportadora->Open();
    AtualizaBotoes();
}

void TF_MultiCTe::AtualizaBotoes()
{
    const bool enviada = !Q_Romaneio->FieldByName(QStringLiteral("SITUACAO_CARGA_MULTICTE"))->AsString().trimmed().isEmpty();
    btnEnviarNFe->SetCaption(enviada ? QStringLiteral("Reenvia") : QStringLiteral("Envia"));
    btnResolveNFe->SetEnabled(enviada);
    btnCancelaNFe->SetEnabled(enviada);
    Q_NotasFiscais->First();
    const bool cte = !Q_NotasFiscais->IsEmpty()
        && Q_NotasFiscais->FieldByName(QStringLiteral("CTE_SITUACAO"))->AsString() == QLatin1String("A");
    btnVisualizaCTe->SetEnabled(cte);
    btnImprimeCTe->SetEnabled(cte);
    const bool mdfe = Q_Romaneio->FieldByName(QStringLiteral("MDFE_SITUACAO"))->AsString() == QLatin1String("A");
    btnVisualizaMDFe->SetEnabled(mdfe);
    btnImprimeMDFe->SetEnabled(mdfe);
}

// ---- Send -----------------------------------------------------------------------------------------

void TF_MultiCTe::ValidaConfiguracaoAPI()
{
    exibirLog(U("Iniciando Validação das configurações da API."));
    if (!Q_DadosAPI->Active()) {
        Q_DadosAPI->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsLargeInt(Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
        Q_DadosAPI->Open();
    }
    if (Q_DadosAPI->FieldByName(QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE"))->AsLargeInt() <= 0)
        throw Exception(U("Processo abortado! É necessário configurar a API de Integração Multi CTe."));
    bool numero = false;
    const qint64 filial = Q_DadosAPI->FieldByName(QStringLiteral("CODIGO_FILIAL_INTEG_MULTI_CTE"))->AsString().trimmed().toLongLong(&numero);
    if (!numero || filial <= 0)
        throw Exception(U("Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe."));
    if (Q_DadosAPI->FieldByName(QStringLiteral("TOKEN"))->AsString().isEmpty())
        throw Exception(U("Processo abortado! É necessário configurar o Token de Integração Multi CTe na API ")
                        + Q_DadosAPI->FieldByName(QStringLiteral("NOME"))->AsString() + QLatin1Char('.'));
    exibirLog(U("Validação das configurações da API concluído."), clGreen);
}

void TF_MultiCTe::ValidaSituacaoNFe()
{
    exibirLog(U("Realizando validação da situação das NFe(s)."));
    for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
        const QString s = Q_NotasFiscais->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        if (s == QLatin1String("P") || s == QLatin1String("V") || s == QLatin1String("I") || s == QLatin1String("D"))
            throw Exception(U("Existe(m) Nota(s) com a situação \"")
                            + Q_NotasFiscais->FieldByName(QStringLiteral("SITUACAO_NOTA"))->AsString()
                            + U("\". Para o envio do Multi CTe todas as notas deverão estar com a situação \"Autorizada\"."));
    }
    exibirLog(U("Validação da situação das NFe(s) concluída."), clGreen);
}

void TF_MultiCTe::btnEnviarNFeClick(TObject *)
{
    RichProgresso->clear();
    const bool reenvio = btnEnviarNFe->Caption() == QLatin1String("Reenvia");
    try {
        ValidaConfiguracaoAPI();
        exibirLog(QStringLiteral("Iniciando o Envio da Carga."));
        ValidaSituacaoNFe();
        ReabreRomaneioMultiCTe();
        // The invoices this run adds; the last of them closes the cargo.
        QList<qint64> aEnviar;
        for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
            const QString s = Q_NotasFiscais->FieldByName(QStringLiteral("SITUACAO"))->AsString();
            if (s != QLatin1String("A") && s != QLatin1String("T"))
                continue;
            if (Q_NotasFiscais->FieldByName(QStringLiteral("INTEGRADO"))->AsInteger() == 0 || reenvio)
                aEnviar.append(Q_NotasFiscais->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
        }
        for (int i = 0; i < aEnviar.size(); ++i) {
            if (!Q_NotasFiscais->Locate(QStringLiteral("ID_NOTA_FISCAL"), aEnviar.at(i)))
                continue;
            AdicionaCargaNotaFiscal(i == aEnviar.size() - 1, reenvio);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        exibirLog(QStringLiteral(" "));
        exibirLog(QStringLiteral("Erro no ") + (reenvio ? QStringLiteral("reenvio") : QStringLiteral("envio"))
                      + QStringLiteral(" da Carga. (\r\n") + e.Message() + QStringLiteral(")"),
                  clRed);
    }
    try {
        ReabreRomaneioMultiCTe();
        AtualizaSituacaoCarga(Q_RomaneioMultiCTe->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsLargeInt());
    } catch (const Exception &) {
    }
    B_LocalizaClick(nullptr);
}

// ---- Resolve and cancel ---------------------------------------------------------------------------

void TF_MultiCTe::btnResolveNFeClick(TObject *)
{
    if (!btnResolveNFe->Enabled())
        return;
    const qint64 protocolo = Q_Romaneio->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsLargeInt();
    try {
        if (Q_Romaneio->FieldByName(QStringLiteral("SITUACAO_CANCELAMENTO"))->AsString() != QLatin1String("E")) {
            Q_NotasFiscais->Close();
            Q_NotasFiscais->Open();
            QList<QList<qint64>> pendentes;  // pedido, nota, carga, pedido protocol
            for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
                const QString s = Q_NotasFiscais->FieldByName(QStringLiteral("SITUACAO"))->AsString();
                if ((s != QLatin1String("A") && s != QLatin1String("T"))
                    || Q_NotasFiscais->FieldByName(QStringLiteral("INTEGRADO"))->AsInteger() != 0)
                    continue;
                const auto n = [this](const char *c) { return Q_NotasFiscais->FieldByName(QString::fromLatin1(c))->AsLargeInt(); };
                pendentes.append({n("SEQUENCIAL_PEDIDO"), n("ID_NOTA_FISCAL"), n("PROTOCOLO_INTEGRACAO_CARGA"),
                                  n("PROTOCOLO_INTEGRACAO")});
            }
            for (const QList<qint64> &p : std::as_const(pendentes)) {
                const QString token = EnviaArquivoXMLNFe(p.at(0), p.at(1));
                IntegraNotasFiscais(p.at(2), p.at(3), token, p.at(0));
            }
            BuscaCTesCarga();
            BuscaMDFesCarga();
            ImportaCTesRetornados();
        } else {
            ConsultaCancelamentoCarga(protocolo);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        ErroEmVermelho(QStringLiteral("Erro ao resolver a Carga. ("), e.Message());
    }
    try {
        AtualizaSituacaoCarga(protocolo);
    } catch (const Exception &) {
    }
    B_LocalizaClick(nullptr);
}

namespace {
frete::TImportaCTeMultiCTe &importacaoCTe()
{
    static frete::TImportaCTeMultiCTe importa;
    return importa;
}
}  // namespace

void frete::DefineImportacaoCTeMultiCTe(TImportaCTeMultiCTe importa) { importacaoCTe() = std::move(importa); }

void TF_MultiCTe::ImportaCTesRetornados()
{
    if (!importacaoCTe())
        return;
    const qint64 empresa = Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    Q_NotasFiscais->Close();
    Q_NotasFiscais->Open();
    QList<qint64> itens;
    for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
        const QString s = Q_NotasFiscais->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        const QString chave = Q_NotasFiscais->FieldByName(QStringLiteral("CTE_CHAVE_ACESSO"))->AsString().trimmed();
        if ((s != QLatin1String("A") && s != QLatin1String("T")) || chave.isEmpty()
            || Q_NotasFiscais->FieldByName(QStringLiteral("CTE_SITUACAO"))->AsString() != QLatin1String("A"))
            continue;
        // A CT-e already entered is not imported again.
        TQuery entrada;
        entrada.SQL.SetText(QStringLiteral("SELECT count(*) FROM erp_mat.nota_entrada WHERE codigo_empresa = :E "
                                           "AND chave_acesso = :C AND coalesce(situacao, 'A') <> 'C'"));
        entrada.ParamByName(QStringLiteral("E"))->SetAsLargeInt(empresa);
        entrada.ParamByName(QStringLiteral("C"))->SetAsString(chave);
        entrada.Open();
        if (entrada.Fields[0]->AsLargeInt() > 0)
            continue;
        itens << Q_NotasFiscais->FieldByName(QStringLiteral("ID_ITEM_MULTICTE"))->AsLargeInt();
    }
    for (qint64 item : std::as_const(itens)) {
        exibirLog(U("Iniciando importação da Nota Fiscal de Entrada."));
        exibirLog(QStringLiteral(" "));
        const QString erro = importacaoCTe()(empresa, item);
        if (erro.isEmpty())
            exibirLog(QStringLiteral("Nota Fiscal de Entrada importada com sucesso."), clGreen);
        else
            exibirLog(U("Houveram inconsistências na importação da Nota Fiscal de Entrada."), clRed);
        exibirLog(QStringLiteral(" "));
    }
}

void TF_MultiCTe::btnCancelaNFeClick(TObject *)
{
    if (!btnCancelaNFe->Enabled())
        return;
    const qint64 protocolo = Q_Romaneio->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsLargeInt();
    if (!F_MultiCTeMotivoCancelamento)
        F_MultiCTeMotivoCancelamento = CreateForm<TF_MultiCTeMotivoCancelamento>(this);
    if (F_MultiCTeMotivoCancelamento->ShowModal() == mrOk) {
        try {
            SolicitaCancelamentoCarga(protocolo, F_MultiCTeMotivoCancelamento->Motivo(), UsuarioAtual());
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            ErroEmVermelho(QStringLiteral("Erro no cancelamento da Carga. ("), e.Message());
        }
    }
    try {
        AtualizaSituacaoCarga(protocolo);
    } catch (const Exception &) {
    }
    B_LocalizaClick(nullptr);
}

// ---- Marks ----------------------------------------------------------------------------------------

int TF_MultiCTe::QuantidadeNotasSelecionadas() const
{
    int n = 0;
    for (int row = 0; row < Q_NotasFiscais->RecordCount(); ++row)
        if (cxGridNotasFiscais->ValueAt(row, QStringLiteral("SEL")).toInt() == 1)
            ++n;
    return n;
}

void TF_MultiCTe::MarcaTodasNotas(int valor)
{
    Q_NotasFiscais->Close();
    Q_NotasFiscais->Open();
    Q_NotasFiscais->First();
    Q_NotasFiscais->DisableControls();
    struct Reabilita {
        TQuery *q;
        ~Reabilita() { q->EnableControls(); }
    } reabilita{Q_NotasFiscais};
    int quantidade = Q_NotasFiscais->RecordCount();
    if (valor == 1 && quantidade > 50
        && Application->MessageBox(U("Deseja selecionar apenas as 50 primeiras NFe´s ?"), U("Atenção"),
                                   MB_YESNO | MB_ICONQUESTION) == IDYES) {
        for (Q_NotasFiscais->First(); !Q_NotasFiscais->Eof(); Q_NotasFiscais->Next()) {
            const QString s = Q_NotasFiscais->FieldByName(QStringLiteral("SITUACAO"))->AsString();
            if (s == QLatin1String("A") || s == QLatin1String("T")) {
                Q_NotasFiscais->Edit();
                Q_NotasFiscais->FieldByName(QStringLiteral("SEL"))->SetAsInteger(0);
                Q_NotasFiscais->Post();
            }
        }
        quantidade = 50;
    }
    QList<qint64> ids;
    for (int row = 0; row < quantidade; ++row)
        ids.append(cxGridNotasFiscais->ValueAt(row, QStringLiteral("ID_NOTA_FISCAL")).toLongLong());
    for (qint64 id : std::as_const(ids)) {
        if (!Q_NotasFiscais->Locate(QStringLiteral("ID_NOTA_FISCAL"), id))
            continue;
        Q_NotasFiscais->Edit();
        Q_NotasFiscais->FieldByName(QStringLiteral("SEL"))->SetAsInteger(valor);
        Q_NotasFiscais->Post();
    }
}

void TF_MultiCTe::InverteSelecaoNotas()
{
    Q_NotasFiscais->DisableControls();
    struct Reabilita {
        TQuery *q;
        ~Reabilita() { q->EnableControls(); }
    } reabilita{Q_NotasFiscais};
    Q_NotasFiscais->First();
    QList<qint64> ids;
    for (int row = 0; row < Q_NotasFiscais->RecordCount(); ++row)
        ids.append(cxGridNotasFiscais->ValueAt(row, QStringLiteral("ID_NOTA_FISCAL")).toLongLong());
    for (qint64 id : std::as_const(ids)) {
        if (!Q_NotasFiscais->Locate(QStringLiteral("ID_NOTA_FISCAL"), id))
            continue;
        TField *sel = Q_NotasFiscais->FieldByName(QStringLiteral("SEL"));
        const int novo = sel->AsInteger() == 1 ? 0 : 1;
        Q_NotasFiscais->Edit();
        sel->SetAsInteger(novo);
        Q_NotasFiscais->Post();
    }
}

void TF_MultiCTe::b_SelecionarTodosClick(TObject *) { MarcaTodasNotas(1); }
void TF_MultiCTe::b_DesmarcarTodosClick(TObject *) { MarcaTodasNotas(0); }
void TF_MultiCTe::b_InverterSelecaoClick(TObject *) { InverteSelecaoNotas(); }

// ---- PDFs -----------------------------------------------------------------------------------------

QString TF_MultiCTe::GravaArquivoPDF(qint64 id, int tipo)
{
    TQuery q;
    q.SQL.SetText(tipo == 0 ? QStringLiteral("SELECT CTE_PDF AS PDF, 'CTe_' || CTE_NUMERO AS NOME FROM ERP_VEN.ITEM_MULTICTE "
                                             "WHERE ID_ITEM_MULTICTE = :ID")
                            : QStringLiteral("SELECT MDFE_PDF AS PDF, 'MDFe_' || MDFE_NUMERO AS NOME "
                                             "FROM ERP_VEN.ROMANEIO_MULTICTE WHERE ID_ROMANEIO_MULTICTE = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id);
    q.Open();
    if (q.IsEmpty())
        return {};
    const QString caminho = DiretorioTemporario() + q.FieldByName(QStringLiteral("NOME"))->AsString().trimmed()
        + QStringLiteral(".PDF");
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || arquivo.write(q.FieldByName(QStringLiteral("PDF"))->AsBytes()) < 0 || !arquivo.flush())
        throw Exception(QStringLiteral("Falha ao gravar o arquivo PDF. ") + arquivo.errorString());
    return caminho;
}

void TF_MultiCTe::GeraPDFSelecionados(int acao, int tipo)
{
    QStringList arquivos;
    if (tipo == 0) {
        if (QuantidadeNotasSelecionadas() == 0)
            throw Exception(U("Não foi selecionado nenhum CTe para está operação. Por favor selecione ao menos um CTe"));
        for (int row = 0; row < Q_NotasFiscais->RecordCount(); ++row) {
            if (cxGridNotasFiscais->ValueAt(row, QStringLiteral("SEL")).toInt() != 1
                || cxGridNotasFiscais->ValueAt(row, QStringLiteral("CTE_NUMERO")).toLongLong() <= 0)
                continue;
            const QString a = GravaArquivoPDF(cxGridNotasFiscais->ValueAt(row, QStringLiteral("ID_ITEM_MULTICTE")).toLongLong(), 0);
            if (!a.isEmpty())
                arquivos.append(a);
        }
    } else {
        const QString a = GravaArquivoPDF(Q_Romaneio->FieldByName(QStringLiteral("ID_ROMANEIO_MULTICTE"))->AsLargeInt(), 1);
        if (!a.isEmpty())
            arquivos.append(a);
    }
    if (arquivos.isEmpty())
        throw Exception(U("Nenhum arquivo pdf foi gerado."));
    const QString mesclado = MesclaPDFs(arquivos, QStringLiteral("Merge.pdf"));
    if (acao == 0)
        ImprimeArquivo(mesclado);
    else
        AbreArquivo(mesclado);
}

void TF_MultiCTe::btnVisualizaCTeClick(TObject *)
{
    if (!btnVisualizaCTe->Enabled())
        return;
    try {
        GeraPDFSelecionados(1, 0);
    } catch (const Exception &e) {
        ErroEmVermelho(QStringLiteral("Erro ao Visualizar CTe. ("), e.Message());
    }
}

void TF_MultiCTe::btnImprimeCTeClick(TObject *)
{
    if (!btnImprimeCTe->Enabled())
        return;
    try {
        GeraPDFSelecionados(0, 0);
    } catch (const Exception &e) {
        ErroEmVermelho(QStringLiteral("Erro ao Imprimir CTe. ("), e.Message());
    }
}

void TF_MultiCTe::btnVisualizaMDFeClick(TObject *)
{
    if (!btnVisualizaMDFe->Enabled())
        return;
    try {
        GeraPDFSelecionados(1, 1);
    } catch (const Exception &e) {
        ErroEmVermelho(QStringLiteral("Erro ao Visualizar MDFe. ("), e.Message());
    }
}

void TF_MultiCTe::btnImprimeMDFeClick(TObject *)
{
    if (!btnImprimeMDFe->Enabled())
        return;
    try {
        GeraPDFSelecionados(0, 1);
    } catch (const Exception &e) {
        ErroEmVermelho(QStringLiteral("Erro ao Imprimir MDFe. ("), e.Message());
    }
}

// ---- Platform calls -------------------------------------------------------------------------------

QString TF_MultiCTe::NomeServicoMultiCTe(int servico) const { return frete::multicte::NomeServicoMultiCTe(servico); }

QString TF_MultiCTe::URLServicoMultiCTe(int servico) const
{
    QString url = Q_DadosAPI->FieldByName(QStringLiteral("URL"))->AsString().trimmed();
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url + QLatin1Char('/') + NomeServicoMultiCTe(servico);
}

TRespostaMultiCTe TF_MultiCTe::Chama(int servico, const QString &operacao, const QList<TElementoSoap> &parametros)
{
    if (!Q_DadosAPI->Active() || Q_DadosAPI->IsEmpty())
        throw Exception(U("Processo abortado! É necessário configurar a API de Integração Multi CTe."));
    TTrocaMultiCTe troca;
    struct Guarda {
        TF_MultiCTe *f;
        TTrocaMultiCTe &t;
        ~Guarda()
        {
            f->FXMLRequest = t.requisicao;
            f->FXMLResponse = t.resposta;
        }
    } guarda{this, troca};
    return ChamaMultiCTe(URLServicoMultiCTe(servico), Q_DadosAPI->FieldByName(QStringLiteral("TOKEN"))->AsString(), servico,
                         operacao, parametros, troca);
}

qint64 TF_MultiCTe::RetornaIdRecursoIntegracao(const QString &recurso) const
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT ID_INTEGRACAO_RECURSO FROM ERP_MAT.INTEGRACAO_RECURSO "
                                 "WHERE ID_INTEGRACAO_API = :API AND UPPER(NOME_RECURSO) = UPPER(:RECURSO) "
                                 "ORDER BY ID_INTEGRACAO_RECURSO"));
    q.ParamByName(QStringLiteral("API"))
        ->SetAsLargeInt(Q_DadosAPI->Active() ? Q_DadosAPI->FieldByName(QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE"))->AsLargeInt() : 0);
    q.ParamByName(QStringLiteral("RECURSO"))->SetAsString(recurso);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->AsLargeInt();
}

void TF_MultiCTe::GravaLogIntegracao(const QString &recurso, const QString &chave, const QString &resposta,
                                     const QString &requisicao, bool pendente, const QString &mensagem,
                                     const QString &identificador)
{
    const qint64 idRecurso = RetornaIdRecursoIntegracao(recurso);
    if (idRecurso <= 0)
        throw Exception(U("Não foi possível gerar log do recurso:") + recurso
                        + U(". Verifique se está cadastrado no Console de Integração."));
    const QVariantMap v{
        {QStringLiteral("RECURSO"), idRecurso},
        {QStringLiteral("CHAVE"), chave},
        {QStringLiteral("IDENTIFICADOR"), identificador},
        {QStringLiteral("SITUACAO"), pendente ? U("Integração Pendente") : U("Integração Concluída")},
        {QStringLiteral("RETORNO"), resposta.isEmpty() ? QStringLiteral(" ") : resposta},
        {QStringLiteral("ENVIO"), requisicao.isEmpty() ? QStringLiteral(" ") : requisicao},
        {QStringLiteral("MENSAGEM"), mensagem},
        {QStringLiteral("RESOLVE"), pendente ? 1 : 0},
    };
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) AS N FROM ERP_MAT.INTEGRACAO_LOG WHERE CHAVE = :CHAVE "
                                 "AND ID_INTEGRACAO_RECURSO = :RECURSO AND RESOLVE_INTEGRACAO = 1"));
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
    q.ParamByName(QStringLiteral("RECURSO"))->SetAsLargeInt(idRecurso);
    q.Open();
    if (q.FieldByName(QStringLiteral("N"))->AsInteger() > 0)
        Executa(QStringLiteral(
                    "UPDATE ERP_MAT.INTEGRACAO_LOG SET TIMESTAMP_LOG = LOCALTIMESTAMP(0), IDENTIFICADOR = :IDENTIFICADOR,"
                    " SITUACAO = :SITUACAO, JSON_RETORNO = :RETORNO, MENSAGEM_RETORNO = :MENSAGEM,"
                    " RESOLVE_INTEGRACAO = :RESOLVE, JSON_ENVIO = :ENVIO"
                    " WHERE CHAVE = :CHAVE AND ID_INTEGRACAO_RECURSO = :RECURSO AND RESOLVE_INTEGRACAO = 1"),
                v);
    else
        Executa(QStringLiteral(
                    "INSERT INTO ERP_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG,"
                    " IDENTIFICADOR, SITUACAO, CAMPO1, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO,"
                    " ID_RESOLVE_INTEGRACAO, JSON_ENVIO, CHAVE, DATA_CRIACAO_LOG)"
                    " VALUES (nextval('erp_mat.sq_integracao_log'), :RECURSO, LOCALTIMESTAMP(0), :IDENTIFICADOR, :SITUACAO,"
                    " NULL, :RETORNO, :MENSAGEM, :RESOLVE, NULL, :ENVIO, :CHAVE, LOCALTIMESTAMP(0))"),
                v);
}

void TF_MultiCTe::GravaLog(const QString &recurso, const QString &chave, bool pendente, const QString &mensagem,
                           const QString &identificador)
{
    try {
        GravaLogIntegracao(recurso, chave, FXMLResponse, FXMLRequest, pendente, mensagem, identificador);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        ErroEmVermelho(U("Erro na Geração do Log. ("), e.Message());
    }
}

void TF_MultiCTe::ReabreItem(qint64 pedido)
{
    Q_ItemMultiCTe->Close();
    Q_ItemMultiCTe->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(FSequencialRomaneio);
    Q_ItemMultiCTe->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsLargeInt(pedido);
    Q_ItemMultiCTe->Open();
}

void TF_MultiCTe::ReabreRomaneioMultiCTe()
{
    Q_RomaneioMultiCTe->Close();
    Q_RomaneioMultiCTe->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(FSequencialRomaneio);
    Q_RomaneioMultiCTe->Open();
}

qint64 TF_MultiCTe::CargaAtual()
{
    ReabreRomaneioMultiCTe();
    if (!Q_RomaneioMultiCTe->IsEmpty())
        return Q_RomaneioMultiCTe->FieldByName(QStringLiteral("ID_ROMANEIO_MULTICTE"))->AsLargeInt();
    const qint64 id = ProximoSequencial(QStringLiteral("ERP_VEN.SQ_ROMANEIO_MULTICTE"));
    Executa(QStringLiteral("INSERT INTO ERP_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO) VALUES (:ID, :R)"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("R"), FSequencialRomaneio}});
    ReabreRomaneioMultiCTe();
    return id;
}

namespace {
// A member of `ns` holding a contract of `nsTipo`.
TElementoSoap Membro(const QString &nome, const QString &ns, const QString &nsTipo)
{
    TElementoSoap e(nome, ns);
    e.nsFilhos = nsTipo;
    return e;
}

TElementoSoap Endereco(const QString &nsPai, const QString &bairro, const QString &cep, const QString &cidade,
                       const QString &ibge, const QString &ie, const QString &logradouro, const QString &numero)
{
    TElementoSoap e = Membro(QStringLiteral("Endereco"), nsPai, ns::Localidade());
    e.texto_(QStringLiteral("Bairro"), bairro).texto_(QStringLiteral("CEP"), cep);
    TElementoSoap c = Membro(QStringLiteral("Cidade"), ns::Localidade(), ns::ObjetosValor());
    c.texto_(QStringLiteral("Descricao"), cidade).texto_(QStringLiteral("IBGE"), ibge);
    e.adiciona(c);
    e.texto_(QStringLiteral("InscricaoEstadual"), ie).texto_(QStringLiteral("Logradouro"), logradouro);
    e.texto_(QStringLiteral("Numero"), numero);
    return e;
}
}  // namespace

TElementoSoap TF_MultiCTe::GeraDestinatarioCarga()
{
    try {
        const auto t = [this](const char *c) { return Q_NotasFiscais->FieldByName(QString::fromLatin1(c))->AsString(); };
        TElementoSoap p = Membro(QStringLiteral("Destinatario"), ns::Carga(), ns::Pessoas());
        const QString tipo = t("TIPO_DEST").trimmed().toUpper();
        const bool fisica = tipo.startsWith(QLatin1Char('F'));
        const bool exterior = !fisica && !tipo.startsWith(QLatin1Char('J'));
        p.texto_(QStringLiteral("CPFCNPJ"), t("CNPJ_CPF_DEST"));
        p.logico(QStringLiteral("ClienteExterior"), exterior);
        p.texto_(QStringLiteral("CodigoAtividade"), t("CODIGO_ATIVIDADE_DEST"));
        p.adiciona(Endereco(ns::Pessoas(), t("BAIRRO_DEST"), t("CEP_DEST"), t("MUNICIPIO_DEST"), t("CODIGO_MUNICIPIO_DEST"),
                            t("INSCRICAO_ESTADUAL_DEST"), t("LOGRADOURO_DEST"), t("NUMERO_DEST")));
        p.texto_(QStringLiteral("NumeroCartaoCIOT"), t("NUMERO_CARTAO_CIOT_DEST"));
        p.texto_(QStringLiteral("RGIE"), t("INSCRICAO_ESTADUAL_DEST"));
        p.texto_(QStringLiteral("RazaoSocial"), t("NOME_DEST"));
        p.texto_(QStringLiteral("TipoPessoa"), fisica ? QStringLiteral("Fisica") : QStringLiteral("Juridica"));
        return p;
    } catch (const Exception &e) {
        throw Exception(U("Erro na geração do Destinatário. (\r\n") + e.Message() + QLatin1Char(')'));
    }
}

TElementoSoap TF_MultiCTe::GeraRemetenteCarga()
{
    try {
        if (Q_Remetente->IsEmpty())
            throw Exception(U("Empresa do romaneio não localizada."));
        const auto t = [this](const char *c) { return Q_Remetente->FieldByName(QString::fromLatin1(c))->AsString(); };
        TElementoSoap p = Membro(QStringLiteral("Remetente"), ns::Carga(), ns::Pessoas());
        p.logico(QStringLiteral("AtualizarEnderecoPessoa"), true);
        p.texto_(QStringLiteral("CPFCNPJ"), t("CGC"));
        p.inteiro(QStringLiteral("CodigoAtividade"), 2);
        p.adiciona(Endereco(ns::Pessoas(), t("BAIRRO"), t("CEP"), t("CIDADE"), t("CODIGO_MUNICIPIO_IBGE"),
                            t("INSCRICAO_ESTADUAL"), t("ENDERECO"), t("NUMERO")));
        p.texto_(QStringLiteral("NomeFantasia"), t("NOME_FANTASIA"));
        p.texto_(QStringLiteral("NumeroCartaoCIOT"), QStringLiteral("0"));
        p.texto_(QStringLiteral("RGIE"), t("INSCRICAO_ESTADUAL"));
        p.texto_(QStringLiteral("RazaoSocial"), t("RAZAO_SOCIAL"));
        p.texto_(QStringLiteral("TipoPessoa"), t("TIPO_PESSOA").trimmed().toUpper().startsWith(QLatin1Char('J'))
                                                   ? QStringLiteral("Juridica")
                                                   : QStringLiteral("Fisica"));
        return p;
    } catch (const Exception &e) {
        throw Exception(U("Erro na geração do Remetente. (\r\n") + e.Message() + QLatin1Char(')'));
    }
}

TElementoSoap TF_MultiCTe::GeraTransportadoraCarga()
{
    try {
        if (!Q_Transportadora->Active() || Q_Transportadora->IsEmpty())
            throw Exception(U("Transportadora não informada ou não localizada."));
        const auto t = [this](const char *c) { return Q_Transportadora->FieldByName(QString::fromLatin1(c))->AsString(); };
        TElementoSoap e = Membro(QStringLiteral("TransportadoraEmitente"), ns::Carga(), ns::Pessoas());
        e.texto_(QStringLiteral("CNPJ"), t("CGC"));
        e.adiciona(Endereco(ns::Pessoas(), t("BAIRRO"), t("CEP"), t("CIDADE"), t("CODIGO_MUNICIPIO_IBGE"),
                            t("INSCRICAO_ESTADUAL"), t("ENDERECO"), t("NUMERO")));
        e.logico(QStringLiteral("LiberacaoParaPagamentoAutomatico"),
                 Q_Transportadora->FieldByName(QStringLiteral("LIBERACAO_PAGAMENTO"))->AsInteger() == 1);
        e.texto_(QStringLiteral("NomeFantasia"), t("FANTASIA"));
        e.texto_(QStringLiteral("RNTRC"), t("RNTRC"));
        e.texto_(QStringLiteral("RazaoSocial"), t("RAZAO_SOCIAL"));
        return e;
    } catch (const Exception &e) {
        throw Exception(U("Erro na geração do Transportadora. (\r\n") + e.Message() + QLatin1Char(')'));
    }
}

TElementoSoap TF_MultiCTe::GeraVeiculoCarga(bool reboque)
{
    try {
        const auto t = [this](const char *c) { return Q_Veiculo->FieldByName(QString::fromLatin1(c))->AsString(); };
        const auto n = [this](const char *c) { return Q_Veiculo->FieldByName(QString::fromLatin1(c))->AsInteger(); };
        TElementoSoap v = reboque ? TElementoSoap(QStringLiteral("Veiculo"), ns::Frota())
                                  : Membro(QStringLiteral("Veiculo"), ns::Carga(), ns::Frota());
        v.logico(QStringLiteral("Ativo"), true);
        v.inteiro(QStringLiteral("CapacidadeKG"), qint64(Q_Veiculo->FieldByName(QStringLiteral("CAPACIDADE_CARGA"))->AsFloat()));
        TElementoSoap m = Membro(QStringLiteral("ModeloVeicular"), ns::Frota(), ns::CargaEmb());
        m.texto_(QStringLiteral("CodigoIntegracao"), t("CODIGO_MODELO_VEICULAR"));
        m.texto_(QStringLiteral("Descricao"), t("DESCRICAO_MODELO_VEICULAR"));
        m.texto_(QStringLiteral("TipoModeloVeicular"), Enum(kEnumModeloVeicular, 5, n("TIPO_MODELO_VEICULAR_CARGA")));
        v.adiciona(m);
        v.texto_(QStringLiteral("Placa"), t("PLACA_VEICULO"));
        v.texto_(QStringLiteral("RNTC"), t("RNTRC"));
        // Reboques goes here (filled by the caller).
        v.texto_(QStringLiteral("Renavam"), t("RENAVAM"));
        v.texto_(QStringLiteral("TipoCarroceria"), Enum(kEnumTipoCarroceria, 8, n("TIPO_CARROCERIA")));
        v.texto_(QStringLiteral("TipoPropriedadeVeiculo"),
                 Q_Romaneio->FieldByName(QStringLiteral("TIPO_TRANSPORTE"))->AsInteger() == 0 ? QStringLiteral("Proprio")
                                                                                              : QStringLiteral("Terceiros"));
        v.texto_(QStringLiteral("TipoRodado"), Enum(kEnumTipoRodado, 7, n("TIPO_RODADO")));
        v.texto_(QStringLiteral("TipoVeiculo"), n("TIPO_VEICULO") == 0 ? QStringLiteral("Tracao") : QStringLiteral("Reboque"));
        v.texto_(QStringLiteral("UF"), t("UF_PLACA"));
        return v;
    } catch (const Exception &e) {
        throw Exception(U("Erro na geração do Veiculo. (\r\n") + e.Message() + QLatin1Char(')'));
    }
}

void TF_MultiCTe::AdicionaCargaNotaFiscal(bool fecharCarga, bool reenvio)
{
    const auto t = [this](const char *c) { return Q_NotasFiscais->FieldByName(QString::fromLatin1(c))->AsString(); };
    const qint64 pedido = Q_NotasFiscais->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
    const QString numero = t("NUMERO_DOCUMENTO");
    ReabreItem(pedido);
    exibirLog(QStringLiteral("Preparando o ") + (reenvio ? QStringLiteral("reenvio") : QStringLiteral("envio"))
              + QStringLiteral(" da NFe: ") + numero);

    TElementoSoap carga(QStringLiteral("cargaIntegracao"), ns::Carga());
    carga.adiciona(GeraDestinatarioCarga());
    carga.texto_(QStringLiteral("Distancia"), Decimal(Q_NotasFiscais->FieldByName(QStringLiteral("TOTAL_KM"))));
    carga.logico(QStringLiteral("FecharCargaAutomaticamente"), fecharCarga);
    TElementoSoap filial = Membro(QStringLiteral("Filial"), ns::Carga(), ns::Filial());
    filial.texto_(QStringLiteral("CodigoIntegracao"), Q_DadosAPI->FieldByName(QStringLiteral("CODIGO_FILIAL_INTEG_MULTI_CTE"))->AsString().trimmed());
    carga.adiciona(filial);

    // Vehicles: the tractor first, the trailers in its Reboques; with trailers the tractor and the
    // cargo carry the last trailer's model.
    Q_Veiculo->Close();
    Q_Veiculo->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(FSequencialRomaneio);
    Q_Veiculo->Open();
    bool temTrator = false;
    TElementoSoap trator;
    QString modeloCodigo, modeloDescricao, modeloTipo;
    TElementoSoap reboques = Membro(QStringLiteral("Reboques"), ns::Frota(), ns::Frota());
    for (Q_Veiculo->First(); !Q_Veiculo->Eof(); Q_Veiculo->Next()) {
        const int ordem = Q_Veiculo->FieldByName(QStringLiteral("ORDEM"))->AsInteger();
        if (ordem == 1) {
            trator = GeraVeiculoCarga(false);
            temTrator = true;
        } else if (temTrator) {
            reboques.adiciona(GeraVeiculoCarga(true));
        } else {
            continue;
        }
        modeloCodigo = Q_Veiculo->FieldByName(QStringLiteral("CODIGO_MODELO_VEICULAR"))->AsString();
        modeloDescricao = Q_Veiculo->FieldByName(QStringLiteral("DESCRICAO_MODELO_VEICULAR"))->AsString();
        modeloTipo = Enum(kEnumModeloVeicular, 5, Q_Veiculo->FieldByName(QStringLiteral("TIPO_MODELO_VEICULAR_CARGA"))->AsInteger());
    }
    if (temTrator) {
        for (TElementoSoap &m : trator.filhos)
            if (m.nome == QLatin1String("ModeloVeicular")) {
                m.filhos.clear();
                m.texto_(QStringLiteral("CodigoIntegracao"), modeloCodigo);
                m.texto_(QStringLiteral("Descricao"), modeloDescricao);
                m.texto_(QStringLiteral("TipoModeloVeicular"), modeloTipo);
            }
        if (!reboques.filhos.isEmpty()) {
            int pos = 0;
            while (pos < trator.filhos.size() && trator.filhos.at(pos).nome != QLatin1String("Renavam"))
                ++pos;
            trator.filhos.insert(pos, reboques);
        }
        TElementoSoap mc = Membro(QStringLiteral("ModeloVeicular"), ns::Carga(), ns::CargaEmb());
        mc.texto_(QStringLiteral("CodigoIntegracao"), modeloCodigo);
        carga.adiciona(mc);
    }
    if (!t("NOME_MOTORISTA").isEmpty()) {
        TElementoSoap ms = Membro(QStringLiteral("Motoristas"), ns::Carga(), ns::CargaEmb());
        TElementoSoap m(QStringLiteral("Motorista"), ns::CargaEmb());
        m.texto_(QStringLiteral("CPF"), t("CPF_MOTORISTA"));
        ms.adiciona(m);
        carga.adiciona(ms);
    }
    carga.texto_(QStringLiteral("NumeroCarga"), t("SEQUENCIAL_ROMANEIO"));
    carga.texto_(QStringLiteral("NumeroPedidoEmbarcador"), t("SEQUENCIAL_PEDIDO"));
    carga.inteiro(QStringLiteral("OrdemEntrega"), Q_NotasFiscais->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->AsInteger());
    carga.texto_(QStringLiteral("PesoBruto"), Decimal(Q_NotasFiscais->FieldByName(QStringLiteral("PESO_BRUTO"))));
    carga.texto_(QStringLiteral("PesoLiquido"), Decimal(Q_NotasFiscais->FieldByName(QStringLiteral("PESO_LIQUIDO"))));
    Q_ItensNotaFiscal->Close();
    Q_ItensNotaFiscal->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))
        ->SetAsLargeInt(Q_NotasFiscais->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
    Q_ItensNotaFiscal->Open();
    TElementoSoap produtos = Membro(QStringLiteral("Produtos"), ns::Carga(), ns::Pedido());
    QString tipoCargaCodigo, tipoCargaDescricao;
    for (Q_ItensNotaFiscal->First(); !Q_ItensNotaFiscal->Eof(); Q_ItensNotaFiscal->Next()) {
        const auto i = [this](const char *c) { return Q_ItensNotaFiscal->FieldByName(QString::fromLatin1(c)); };
        TElementoSoap p(QStringLiteral("Produto"), ns::Pedido());
        p.texto_(QStringLiteral("Altura"), QStringLiteral("0"));
        p.texto_(QStringLiteral("CodigoGrupoProduto"), i("CODIGO_GRUPO")->AsString());
        p.texto_(QStringLiteral("CodigoProduto"), i("CODIGO_PRODUTO")->AsString());
        p.texto_(QStringLiteral("DescricaoGrupoProduto"), i("DESCRICAO_GRUPO")->AsString());
        p.texto_(QStringLiteral("DescricaoProduto"), i("DESCRICAO")->AsString());
        p.texto_(QStringLiteral("Largura"), QStringLiteral("0"));
        p.texto_(QStringLiteral("MetroCubito"), QStringLiteral("0"));
        p.texto_(QStringLiteral("PesoLiquidoUnitario"), Decimal(i("PESO_LIQUIDO")));
        p.texto_(QStringLiteral("PesoUnitario"), Decimal(i("PESO_BRUTO")));
        p.adiciona(Membro(QStringLiteral("ProdutoLotes"), ns::Pedido(), ns::Pedido()));
        p.texto_(QStringLiteral("Quantidade"), Decimal(i("QUANTIDADE")));
        p.texto_(QStringLiteral("UnidadeMedida"), i("UNIDADE_MEDIDA")->AsString());
        p.texto_(QStringLiteral("ValorUnitario"), Decimal(i("VALOR_UNITARIO")));
        produtos.adiciona(p);
        tipoCargaCodigo = i("CODIGO_TIPO_CARGA")->AsString();
        tipoCargaDescricao = i("DESCRICAO_TIPO_CARGA")->AsString();
    }
    carga.adiciona(produtos);
    carga.adiciona(GeraRemetenteCarga());
    TElementoSoap tipoCarga = Membro(QStringLiteral("TipoCargaEmbarcador"), ns::Carga(), ns::CargaEmb());
    tipoCarga.texto_(QStringLiteral("CodigoIntegracao"), tipoCargaCodigo).texto_(QStringLiteral("Descricao"), tipoCargaDescricao);
    carga.adiciona(tipoCarga);
    TElementoSoap operacao = Membro(QStringLiteral("TipoOperacao"), ns::Carga(), ns::CargaEmb());
    operacao.texto_(QStringLiteral("CodigoIntegracao"), Q_Romaneio->FieldByName(QStringLiteral("TIPO_OPERACAO"))->AsString());
    operacao.texto_(QStringLiteral("Descricao"), Q_Romaneio->FieldByName(QStringLiteral("DESCRICAO_TIPO_OPERACAO"))->AsString());
    carga.adiciona(operacao);
    carga.texto_(QStringLiteral("TipoPagamento"), QStringLiteral("Pago"));
    carga.texto_(QStringLiteral("TipoTomador"), QStringLiteral("Remetente"));
    carga.adiciona(GeraTransportadoraCarga());
    if (temTrator)
        carga.adiciona(trator);

    const TRespostaMultiCTe r = Chama(smCargas, QStringLiteral("AdicionarCarga"), {carga});
    const QString codigo = QString::number(r.codigoMensagem);
    const QString chave = t("ID_NOTA_FISCAL");
    if (!((r.codigoMensagem >= 200 && r.codigoMensagem <= 299) || r.codigoMensagem == 500)) {
        GravaLog(QStringLiteral("AdicionarCarga"), chave, true, codigo + QStringLiteral(" - ") + r.mensagem,
                 QStringLiteral("Adicionar Cargar: Romaneio(") + Romaneio() + QStringLiteral(") Nota Fiscal (") + numero
                     + QStringLiteral(") )"));
        throw Exception(U("Código Retorno: ") + codigo + QStringLiteral(" Mensagem: ") + r.mensagem);
    }
    bool okCarga = false, okPedido = false;
    const qint64 protocoloCarga = TextoMultiCTe(r.objeto, QStringLiteral("protocoloIntegracaoCarga")).trimmed().toLongLong(&okCarga);
    const qint64 protocoloPedido = TextoMultiCTe(r.objeto, QStringLiteral("protocoloIntegracaoPedido")).trimmed().toLongLong(&okPedido);
    exibirLog(QStringLiteral("NFe: ") + numero + QStringLiteral(" adicionada a carga com sucesso!"), clGreen);
    exibirLog(QStringLiteral(" "));
    GravaLog(QStringLiteral("AdicionarCarga"), chave, false,
             codigo + QStringLiteral(" - ") + (r.mensagem.isEmpty() ? U("Integração realizada com sucesso!") : r.mensagem),
             QStringLiteral("Adicionar Cargar: Romaneio(") + Romaneio() + QStringLiteral(") Nota Fiscal (") + numero
                 + QStringLiteral(") Protocolo Integracao (") + QString::number(protocoloPedido) + QStringLiteral(")"));
    if (!okCarga || !okPedido)
        throw Exception(U("A plataforma Multi CTe não devolveu os protocolos da NFe: ") + numero);
    const QVariantMap v{{QStringLiteral("PEDIDO"), pedido},
                        {QStringLiteral("PROTOCOLO"), protocoloPedido},
                        {QStringLiteral("CARGA"), protocoloCarga},
                        {QStringLiteral("R"), FSequencialRomaneio}};
    if (Q_ItemMultiCTe->IsEmpty()) {
        QVariantMap i = v;
        i.insert(QStringLiteral("ID"), ProximoSequencial(QStringLiteral("ERP_VEN.SQ_ITEM_MULTICTE")));
        Executa(QStringLiteral("INSERT INTO ERP_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO,"
                               " INTEGRADO, PROTOCOLO_INTEGRACAO, PROTOCOLO_INTEGRACAO_CARGA)"
                               " VALUES (:ID, :R, :PEDIDO, 0, :PROTOCOLO, :CARGA)"),
                i);
    } else {
        QVariantMap u = v;
        u.insert(QStringLiteral("ID"), Q_ItemMultiCTe->FieldByName(QStringLiteral("ID_ITEM_MULTICTE"))->AsLargeInt());
        Executa(QStringLiteral("UPDATE ERP_VEN.ITEM_MULTICTE SET SEQUENCIAL_PEDIDO = :PEDIDO, INTEGRADO = 0,"
                               " PROTOCOLO_INTEGRACAO = :PROTOCOLO, PROTOCOLO_INTEGRACAO_CARGA = :CARGA"
                               " WHERE ID_ITEM_MULTICTE = :ID AND SEQUENCIAL_ROMANEIO = :R"),
                u);
    }
    if (fecharCarga)
        Executa(QStringLiteral("UPDATE ERP_VEN.ROMANEIO_MULTICTE SET PROTOCOLO_INTEGRACAO = :CARGA WHERE ID_ROMANEIO_MULTICTE = :ID"),
                {{QStringLiteral("CARGA"), protocoloCarga}, {QStringLiteral("ID"), CargaAtual()}});
}

QString TF_MultiCTe::EnviaArquivoXMLNFe(qint64 pedido, qint64 idNotaFiscal)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT ARQUIVO_NFE, NUMERO_DOCUMENTO FROM ERP_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(idNotaFiscal);
    q.Open();
    const QString numero = q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
    const QString xml = q.FieldByName(QStringLiteral("ARQUIVO_NFE"))->AsString();
    if (xml.isEmpty())
        throw Exception(U("Não encontrado o Arquivo XML para a NFe: ") + numero);
    // The platform reads the file as UTF-16LE code units, without a byte-order mark.
    QByteArray bytes;
    bytes.reserve(xml.size() * 2);
    for (const QChar c : xml) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    TElementoSoap arquivo(QStringLiteral("arquivo"), kNsStream);
    arquivo.texto = QString::fromLatin1(bytes.toBase64());
    const TRespostaMultiCTe r = Chama(smNFe, QStringLiteral("EnviarArquivoXMLNFe"), {arquivo});
    const QString token = r.objeto.text();
    const QString codigo = QString::number(r.codigoMensagem);
    const QString identificador = QStringLiteral("EnviarArquivoXMLNFe: Romaneio(") + Romaneio() + QStringLiteral(") Nota Fiscal(")
        + numero + QStringLiteral(")");
    if (r.codigoMensagem == 500)
        return token;
    if (r.codigoMensagem < 0 || r.codigoMensagem > 299) {
        GravaLog(QStringLiteral("EnviarArquivoXMLNFe"), QString::number(idNotaFiscal), true,
                 codigo + QStringLiteral(" - ") + r.mensagem, identificador);
        throw Exception(U("Código Retorno: ") + codigo + QStringLiteral(" Mensagem: ") + r.mensagem);
    }
    // The platform holds the XML now: its token is recorded first, whatever happens to the log.
    ReabreItem(pedido);
    if (!Q_ItemMultiCTe->IsEmpty())
        Executa(QStringLiteral("UPDATE ERP_VEN.ITEM_MULTICTE SET TOKEN_NF = :TOKEN WHERE ID_ITEM_MULTICTE = :ID"),
                {{QStringLiteral("TOKEN"), token},
                 {QStringLiteral("ID"), Q_ItemMultiCTe->FieldByName(QStringLiteral("ID_ITEM_MULTICTE"))->AsLargeInt()}});
    GravaLog(QStringLiteral("EnviarArquivoXMLNFe"), QString::number(idNotaFiscal), false,
             codigo + QStringLiteral(" - ") + r.mensagem, identificador);
    exibirLog(QStringLiteral("Envio do XML da NFe: ") + numero + QStringLiteral(" realizado com sucesso!"), clGreen);
    return token;
}

void TF_MultiCTe::IntegraNotasFiscais(qint64 protocoloCarga, qint64 protocoloPedido, const QString &token, qint64 pedido)
{
    TElementoSoap protocolo(QStringLiteral("protocolo"), ns::Carga());
    protocolo.inteiro(QStringLiteral("protocoloIntegracaoCarga"), protocoloCarga);
    protocolo.inteiro(QStringLiteral("protocoloIntegracaoPedido"), protocoloPedido);
    TElementoSoap tokens(QStringLiteral("TokensXMLNotasFiscais"), ns::NFe());
    TElementoSoap tk(QStringLiteral("TokenNF"), ns::NFe());
    tk.texto_(QStringLiteral("TipoNotaFiscalIntegrada"), QStringLiteral("Faturamento"));
    tk.filhos.prepend(TElementoSoap(QStringLiteral("Token"), ns::NFe()));
    tk.filhos.first().texto = token;
    tokens.adiciona(tk);
    const TRespostaMultiCTe r = Chama(smNFe, QStringLiteral("IntegrarNotasFiscais"), {protocolo, tokens});
    const QString codigo = QString::number(r.codigoMensagem);
    const QString identificador = QStringLiteral("IntegrarNotasFiscais: Romaneio(") + Romaneio() + QStringLiteral(") Pedido(")
        + QString::number(pedido) + QStringLiteral(") Protocolo Integracao (") + QString::number(protocoloPedido)
        + QStringLiteral(")");
    if (!((r.codigoMensagem >= 200 && r.codigoMensagem <= 299) || r.codigoMensagem == 500)) {
        GravaLog(QStringLiteral("IntegrarNotasFiscais"), QString::number(pedido), true,
                 codigo + QStringLiteral(" - ") + r.mensagem, identificador);
        throw Exception(U("Código Retorno: ") + codigo + QStringLiteral(" Mensagem: ") + r.mensagem);
    }
    // The platform accepted the invoice: the item is integrated first, whatever happens to the log.
    ReabreItem(pedido);
    if (!Q_ItemMultiCTe->IsEmpty())
        Executa(QStringLiteral("UPDATE ERP_VEN.ITEM_MULTICTE SET INTEGRADO = 1 WHERE ID_ITEM_MULTICTE = :ID"),
                {{QStringLiteral("ID"), Q_ItemMultiCTe->FieldByName(QStringLiteral("ID_ITEM_MULTICTE"))->AsLargeInt()}});
    GravaLog(QStringLiteral("IntegrarNotasFiscais"), QString::number(pedido), false,
             codigo + QStringLiteral(" - ") + (r.mensagem.isEmpty() ? U("Integração realizada com sucesso!") : r.mensagem),
             identificador);
    exibirLog(QStringLiteral("Token NFe integrado com sucesso!"), clGreen);
}

void TF_MultiCTe::BuscaCTesCarga()
{
    struct Atualiza {
        TF_MultiCTe *f;
        ~Atualiza()
        {
            try {
                f->B_LocalizaClick(nullptr);
            } catch (...) {
            }
        }
    } atualiza{this};
    exibirLog(QStringLiteral("Iniciando Busca de CTEs por Carga."));
    exibirLog(QStringLiteral(" "));
    const qint64 protocolo = Q_Romaneio->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsLargeInt();
    TElementoSoap p(QStringLiteral("protocoloIntegracaoCarga"), kNsServico);
    p.texto = QString::number(protocolo);
    TElementoSoap tipo(QStringLiteral("tipoDocumentoRetorno"), ns::Enumeradores());
    tipo.texto = QStringLiteral("Todos");
    TElementoSoap inicio(QStringLiteral("inicio"), kNsServico);
    inicio.texto = QStringLiteral("0");
    TElementoSoap limite(QStringLiteral("limite"), kNsServico);
    limite.texto = QString::number(Q_NotasFiscais->RecordCount());
    const TRespostaMultiCTe r = Chama(smCTe, QStringLiteral("BuscarCTesPorCarga"), {p, tipo, inicio, limite});
    const QString codigo = QString::number(r.codigoMensagem);
    const QString identificador = QStringLiteral("BuscarCTesPorCarga: Romaneio(") + Romaneio()
        + QStringLiteral(") Protocolo Integracao (") + QString::number(protocolo) + QStringLiteral(")");
    if (r.codigoMensagem < 0 || r.codigoMensagem > 299) {
        GravaLog(QStringLiteral("BuscarCTesPorCarga"), Romaneio(), true, codigo + QStringLiteral(" - ") + r.mensagem, identificador);
        throw Exception(U("Código Retorno: ") + codigo + QStringLiteral(" Mensagem: ") + r.mensagem);
    }
    // The answer holds the PDFs: the success row keeps no copy of it.
    FXMLResponse.clear();
    GravaLog(QStringLiteral("BuscarCTesPorCarga"), Romaneio(), false,
             codigo + QStringLiteral(" - ") + (r.mensagem.isEmpty() ? U("Integração realizada com sucesso!") : r.mensagem),
             identificador);
    exibirLog(QStringLiteral("Busca de CTEs por Carga realizada com sucesso!"), clGreen);
    exibirLog(QStringLiteral(" "));
    const QList<QDomElement> itens = FilhosMultiCTe(FilhoMultiCTe(r.objeto, QStringLiteral("Itens")));
    const int total = TextoMultiCTe(r.objeto, QStringLiteral("NumeroTotalDeRegistro")).trimmed().toInt();
    for (int i = 0; i < qMin(total, int(itens.size())); ++i) {
        const QDomElement cte = itens.at(i);
        const QList<QDomElement> protocolos = FilhosMultiCTe(FilhoMultiCTe(cte, QStringLiteral("ProtocolosDePedidos")));
        if (protocolos.isEmpty())
            continue;
        Executa(QStringLiteral("UPDATE ERP_VEN.ITEM_MULTICTE SET CTE_NUMERO = :NUMERO, CTE_SERIE = :SERIE,"
                               " CTE_CHAVE_ACESSO = :CHAVE, CTE_DATA_EMISSAO = :DATA, CTE_SITUACAO = :SITUACAO,"
                               " CTE_XML = :XML, CTE_PDF = :PDF"
                               " WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO AND SEQUENCIAL_ROMANEIO = :R"),
                {{QStringLiteral("NUMERO"), TextoMultiCTe(cte, QStringLiteral("Numero")).trimmed().toLongLong()},
                 {QStringLiteral("SERIE"), TextoMultiCTe(cte, QStringLiteral("Serie"))},
                 {QStringLiteral("CHAVE"), TextoMultiCTe(cte, QStringLiteral("Chave"))},
                 {QStringLiteral("DATA"), SoData(TextoMultiCTe(cte, QStringLiteral("DataEmissao")))},
                 {QStringLiteral("SITUACAO"), SiglaSituacaoCTe(TextoMultiCTe(cte, QStringLiteral("SituacaoCTeSefaz")))},
                 {QStringLiteral("XML"), TextoMultiCTe(cte, QStringLiteral("XML"))},
                 {QStringLiteral("PDF"), QByteArray::fromBase64(TextoMultiCTe(cte, QStringLiteral("PDF")).toLatin1())},
                 {QStringLiteral("PROTOCOLO"), protocolos.first().text().trimmed().toLongLong()},
                 {QStringLiteral("R"), FSequencialRomaneio}});
    }
}

void TF_MultiCTe::BuscaMDFesCarga()
{
    struct Atualiza {
        TF_MultiCTe *f;
        ~Atualiza()
        {
            try {
                f->B_LocalizaClick(nullptr);
            } catch (...) {
            }
        }
    } atualiza{this};
    exibirLog(QStringLiteral("Iniciando Busca de MDFes por Carga."));
    exibirLog(QStringLiteral(" "));
    const qint64 protocolo = Q_Romaneio->FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->AsLargeInt();
    TElementoSoap p(QStringLiteral("protocoloIntegracaoCarga"), kNsServico);
    p.texto = QString::number(protocolo);
    TElementoSoap tipo(QStringLiteral("tipoDocumentoRetorno"), ns::Enumeradores());
    tipo.texto = QStringLiteral("PDF");
    TElementoSoap inicio(QStringLiteral("inicio"), kNsServico);
    inicio.texto = QStringLiteral("0");
    TElementoSoap limite(QStringLiteral("limite"), kNsServico);
    limite.texto = QString::number(Q_NotasFiscais->RecordCount());
    const TRespostaMultiCTe r = Chama(smMDFe, QStringLiteral("BuscarMDFesPorCarga"), {p, tipo, inicio, limite});
    const QString codigo = QString::number(r.codigoMensagem);
    const QString identificador = QStringLiteral("BuscarMDFesPorCarga: Romaneio(") + Romaneio()
        + QStringLiteral(") Protocolo Integracao (") + QString::number(protocolo) + QStringLiteral(")");
    if (r.codigoMensagem < 0 || r.codigoMensagem > 299) {
        GravaLog(QStringLiteral("BuscarMDFesPorCarga"), Romaneio(), true, codigo + QStringLiteral(" - ") + r.mensagem,
                 identificador);
        throw Exception(U("Código Retorno: ") + codigo + QStringLiteral(" Mensagem: ") + r.mensagem);
    }
    FXMLResponse.clear();
    GravaLog(QStringLiteral("BuscarMDFesPorCarga"), Romaneio(), false,
             codigo + QStringLiteral(" - ") + (r.mensagem.isEmpty() ? U("Integração realizada com sucesso!") : r.mensagem),
             identificador);
    exibirLog(QStringLiteral("Busca de MDFes por Carga realizada com sucesso!"), clGreen);
    exibirLog(QStringLiteral(" "));
    const QList<QDomElement> itens = FilhosMultiCTe(FilhoMultiCTe(r.objeto, QStringLiteral("Itens")));
    const int total = TextoMultiCTe(r.objeto, QStringLiteral("NumeroTotalDeRegistro")).trimmed().toInt();
    for (int i = 0; i < qMin(total, int(itens.size())); ++i) {
        const QDomElement mdfe = itens.at(i);
        Executa(QStringLiteral("UPDATE ERP_VEN.ROMANEIO_MULTICTE SET MDFE_NUMERO = :NUMERO, MDFE_SERIE = :SERIE,"
                               " MDFE_CHAVE_ACESSO = :CHAVE, MDFE_DATA_EMISSAO = :DATA, MDFE_SITUACAO = :SITUACAO,"
                               " MDFE_PDF = :PDF WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO AND SEQUENCIAL_ROMANEIO = :R"),
                {{QStringLiteral("NUMERO"), TextoMultiCTe(mdfe, QStringLiteral("Numero")).trimmed().toLongLong()},
                 {QStringLiteral("SERIE"), TextoMultiCTe(mdfe, QStringLiteral("Serie"))},
                 {QStringLiteral("CHAVE"), TextoMultiCTe(mdfe, QStringLiteral("Chave"))},
                 {QStringLiteral("DATA"), SoData(TextoMultiCTe(mdfe, QStringLiteral("DataEmissao")))},
                 {QStringLiteral("SITUACAO"), SiglaSituacaoMDFe(TextoMultiCTe(mdfe, QStringLiteral("StatusMDFe")))},
                 {QStringLiteral("PDF"), QByteArray::fromBase64(TextoMultiCTe(mdfe, QStringLiteral("PDF")).toLatin1())},
                 {QStringLiteral("PROTOCOLO"), protocolo},
                 {QStringLiteral("R"), FSequencialRomaneio}});
    }
}

void TF_MultiCTe::SolicitaCancelamentoCarga(qint64 protocolo, const QString &motivo, const QString &usuario)
{
    exibirLog(QStringLiteral("Iniciando o Cancelamento da Carga."));
    TElementoSoap p(QStringLiteral("protocoloIntegracaoCarga"), kNsServico);
    p.texto = QString::number(protocolo);
    TElementoSoap m(QStringLiteral("motivoDoCancelamento"), kNsServico);
    m.texto = motivo;
    TElementoSoap u(QStringLiteral("usuarioERPSolicitouCancelamento"), kNsServico);
    u.texto = usuario;
    const TRespostaMultiCTe r = Chama(smCargas, QStringLiteral("SolicitarCancelamentoDaCarga"), {p, m, u});
    const QString codigo = QString::number(r.codigoMensagem);
    const QString identificador = QStringLiteral("SolicitarCancelamentoDaCarga: Romaneio(") + Romaneio()
        + QStringLiteral(") Protocolo Integracao (") + QString::number(protocolo) + QStringLiteral(")");
    if (r.codigoMensagem < 200 || r.codigoMensagem > 299) {
        GravaLog(QStringLiteral("SolicitarCancelamentoDaCarga"), Romaneio(), true, codigo + QStringLiteral(" - ") + r.mensagem,
                 identificador);
        throw Exception(U("Código Retorno: ") + codigo + QStringLiteral(" Mensagem: ") + r.mensagem);
    }
    GravaLog(QStringLiteral("SolicitarCancelamentoDaCarga"), Romaneio(), false,
             codigo + QStringLiteral(" - ") + (r.mensagem.isEmpty() ? U("Integração realizada com sucesso!") : r.mensagem),
             identificador);
    exibirLog(QStringLiteral("Cancelamento de Carga realizada com sucesso!"), clGreen);
    exibirLog(QStringLiteral(" "));
    Executa(QStringLiteral("UPDATE ERP_VEN.ROMANEIO_MULTICTE SET SITUACAO_CANCELAMENTO = 'E' WHERE ID_ROMANEIO_MULTICTE = :ID"),
            {{QStringLiteral("ID"), CargaAtual()}});
    ConsultaCancelamentoCarga(protocolo);
}

void TF_MultiCTe::ConsultaCancelamentoCarga(qint64 protocolo)
{
    exibirLog(QStringLiteral("Iniciando a Consulta do Cancelamento da Carga."));
    TElementoSoap p(QStringLiteral("protocoloIntegracaoCarga"), kNsServico);
    p.texto = QString::number(protocolo);
    const TRespostaMultiCTe r = Chama(smCargas, QStringLiteral("ConsultarDetalhesCancelamentoDaCarga"), {p});
    const QString codigo = QString::number(r.codigoMensagem);
    const QString identificador = QStringLiteral("ConsultarDetalhesCancelamentoDaCarga: Romaneio(") + Romaneio()
        + QStringLiteral(") Protocolo Integracao (") + QString::number(protocolo) + QStringLiteral(")");
    if (r.codigoMensagem < 200 || r.codigoMensagem > 299) {
        GravaLog(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga"), Romaneio(), true,
                 codigo + QStringLiteral(" - ") + r.mensagem, identificador);
        throw Exception(U("Código Retorno: ") + codigo + QStringLiteral(" Mensagem: ") + r.mensagem);
    }
    GravaLog(QStringLiteral("ConsultarDetalhesCancelamentoDaCarga"), Romaneio(), false,
             codigo + QStringLiteral(" - ") + (r.mensagem.isEmpty() ? U("Integração realizada com sucesso!") : r.mensagem),
             identificador);
    exibirLog(QStringLiteral("Consulta do Cancelamento de Carga realizada com sucesso!"), clGreen);
    exibirLog(QStringLiteral(" "));
    const QString situacao = TextoMultiCTe(r.objeto, QStringLiteral("SituacaoCancelamento")).trimmed();
    QString letra, rejeicao;
    if (situacao == QLatin1String("Cancelada"))
        letra = QStringLiteral("C");
    else if (situacao == QLatin1String("CancelamentoRejeitado")) {
        letra = QStringLiteral("R");
        rejeicao = TextoMultiCTe(r.objeto, QStringLiteral("MotivoRejeicaoCancelamento"));
    } else if (situacao == QLatin1String("EmCancelamento") || situacao == QLatin1String("AguardandoAprovacao"))
        letra = QStringLiteral("E");
    else
        throw Exception(U("Situação de cancelamento desconhecida no retorno da plataforma Multi CTe: ") + situacao);
    Executa(QStringLiteral("UPDATE ERP_VEN.ROMANEIO_MULTICTE SET DATA_CANCELAMENTO = :DATA, USUARIO_CANCELAMENTO = :USUARIO,"
                           " MOTIVO_CANCELAMENTO = :MOTIVO, SITUACAO_CANCELAMENTO = :SITUACAO,"
                           " MOTIVO_REJEICAO_CANCELAMENTO = :REJEICAO WHERE ID_ROMANEIO_MULTICTE = :ID"),
            {{QStringLiteral("DATA"), LeDataHora(TextoMultiCTe(r.objeto, QStringLiteral("DataCancelamento")))},
             {QStringLiteral("USUARIO"), TextoMultiCTe(r.objeto, QStringLiteral("UsuarioERP"))},
             {QStringLiteral("MOTIVO"), TextoMultiCTe(r.objeto, QStringLiteral("MotivoCancelamento"))},
             {QStringLiteral("SITUACAO"), letra},
             {QStringLiteral("REJEICAO"), rejeicao},
             {QStringLiteral("ID"), CargaAtual()}});
}

void TF_MultiCTe::AtualizaSituacaoCarga(qint64 protocolo)
{
    TElementoSoap p(QStringLiteral("protocolo"), ns::Carga());
    p.inteiro(QStringLiteral("protocoloIntegracaoCarga"), protocolo);
    const TRespostaMultiCTe r = Chama(smCargas, QStringLiteral("BuscarSituacaoCarga"), {p});
    if (r.codigoMensagem < 0 || r.codigoMensagem > 299)
        return;
    const QDomElement primeira = r.objeto.firstChildElement();
    const QString situacao = TextoMultiCTe(primeira, QStringLiteral("SituacaoCarga")).trimmed();
    if (primeira.isNull() || situacao.isEmpty())
        return;
    Executa(QStringLiteral("UPDATE ERP_VEN.ROMANEIO_MULTICTE SET SITUACAO_CARGA_MULTICTE = :S WHERE ID_ROMANEIO_MULTICTE = :ID"),
            {{QStringLiteral("S"), situacao}, {QStringLiteral("ID"), CargaAtual()}});
}

namespace frete {

void AbreMultiCTe(QObject *owner, qint64 sequencialRomaneio)
{
    F_MultiCTe = CreateForm<TF_MultiCTe>(owner);
    struct Libera {
        ~Libera()
        {
            if (F_MultiCTe)
                F_MultiCTe->Free();
        }
    } libera;
    F_MultiCTe->FSequencialRomaneio = sequencialRomaneio;
    F_MultiCTe->ShowModal();
}

}  // namespace frete
