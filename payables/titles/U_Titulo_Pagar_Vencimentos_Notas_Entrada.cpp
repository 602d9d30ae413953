#include "U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include <QBoxLayout>

#include "DBGrids.h"
#include "TField.h"

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QObject *AOwner)
    : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    SetCaption(QStringLiteral("Vencimentos da Nota de Entrada"));
    Q_VencimentosNotaEntrada.SetName(QStringLiteral("Q_VencimentosNotaEntrada"));
    // The titles linked to the invoice itself that have no due-date rows, and those of its
    // due-date rows; the origin as the due-date list names it.
    Q_VencimentosNotaEntrada.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #7927*/ CASE t.origem WHEN 'M' THEN 'Notas de Entradas' WHEN 'T' THEN 'Contatos'\n"
        "         WHEN 'A' THEN 'Adiantamentos' WHEN 'D' THEN 'Outras Despesas' WHEN 'P' THEN 'Previsões'\n"
        "         WHEN 'C' THEN 'Acadêmico' WHEN 'O' THEN 'Conversão' WHEN 'L' THEN 'Folha de Pagamento' END AS origem,\n"
        "       t.sequencial_titulo_pagar AS chave, e.codigo_especie AS especie, t.numero_titulo, t.data_emissao,\n"
        "       t.data_vencimento, t.valor,\n"
        "       erp_fin.pkg_titulo_pagar__valor_aberto(t.sequencial_titulo_pagar, localtimestamp(0)) AS aberto,\n"
        "       erp_fin.pkg_titulo_pagar__valor_baixado(t.sequencial_titulo_pagar) AS liquidado\n"
        "  FROM erp_fin.titulo_pagar t\n"
        "  LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo\n"
        " WHERE (t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        "        AND NOT EXISTS (SELECT 1 FROM erp_mat.vencimentos_nota v\n"
        "                         WHERE v.sequencial_titulo_pagar = t.sequencial_titulo_pagar))\n"
        "    OR EXISTS (SELECT 1 FROM erp_mat.vencimentos_nota v WHERE v.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
        "                  AND v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA)\n"
        " ORDER BY t.data_emissao, t.data_vencimento, t.sequencial_titulo_pagar"));
    DS_VencimentosNotaEntrada.SetDataSet(&Q_VencimentosNotaEntrada);
    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_VencimentosNotaEntrada);
    DBGrid1->SetReadOnly(true);
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"ORIGEM", "Origem"}, {"CHAVE", "Chave"}, {"ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Número"},
             {"DATA_EMISSAO", "Emissão"}, {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"}, {"ABERTO", "Aberto"},
             {"LIQUIDADO", "Liquidado"}})
        DBGrid1->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    ClientLayout()->addWidget(DBGrid1, 1);
    resize(900, 320);
}

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::~TF_Titulo_Pagar_Vencimentos_Notas_Entrada()
{
    DBGrid1->SetDataSource(nullptr);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    Q_VencimentosNotaEntrada.Close();
    Q_VencimentosNotaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(pb_Sequencial_Nota_Entrada);
    Q_VencimentosNotaEntrada.Open();
    for (const char *c : {"VALOR", "ABERTO", "LIQUIDADO"})
        Q_VencimentosNotaEntrada.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral(",0.00"));
}
