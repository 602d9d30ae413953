#include "U_RelatorioTituloReceber.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace receivables {

QByteArray PdfTituloReceber(qint64 chave, TDateTime data, QString *arquivo)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT t.sequencial_titulo_receber AS chave, t.numero_titulo,"
        "       '(' || erp.codigo_empresa_texto(t.codigo_empresa_local) || ') ' || el.razao_social AS local,"
        "       '(' || erp.codigo_empresa_texto(t.codigo_empresa) || ') ' || e.razao_social AS empresa,"
        "       et.codigo_especie || ' - ' || et.descricao AS especie,"
        "       t.codigo_cliente || ' - ' || cl.razao_social AS cliente,"
        "       t.codigo_cliente_emitente || ' - ' || ce.razao_social AS emitente,"
        "       t.codigo_representante || ' - ' || r.razao_social AS agente,"
        "       t.codigo_empenho || ' - ' || em.descricao AS conta_contabil,"
        "       t.codigo_banco || ' - ' || b.nome AS banco,"
        "       cc.numero_conta || ' - ' || cc.nome AS conta_corrente,"
        "       t.data_emissao, t.data_vencimento_original, t.data_vencimento, i.descricao AS moeda, t.valor, t.multa,"
        "       t.mora_diaria, t.desconto, t.data_desconto, t.abatimento,"
        "       erp_fin.pkg_titulo_receber__valor_atualizado(t.sequencial_titulo_receber, :HOJE) AS valor_atualizado,"
        "       t.usuario_criacao || ' ' || to_char(t.data_criacao, 'DD/MM/YYYY') AS criacao, t.observacao,"
        "       'TR' || t.sequencial_titulo_receber || '_' || to_char(localtimestamp(0), 'ddmmyyyy_hh24miss') AS arquivo"
        "  FROM erp_fin.titulo_receber t"
        "  JOIN erp_fis.empresa e ON e.codigo_empresa = t.codigo_empresa"
        "  LEFT JOIN erp_fis.empresa el ON el.codigo_empresa = t.codigo_empresa_local"
        "  LEFT JOIN erp_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo"
        "  LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente"
        "  LEFT JOIN erp_fin.cliente ce ON ce.codigo_cliente = t.codigo_cliente_emitente"
        "  LEFT JOIN erp_fin.representante r ON r.codigo_representante = t.codigo_representante"
        "  LEFT JOIN erp_ger.empenho em ON em.codigo_empenho = t.codigo_empenho"
        "  LEFT JOIN erp_fin.banco b ON b.codigo_banco = t.codigo_banco"
        "  LEFT JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = t.sequencial_conta_corrente"
        "  LEFT JOIN erp_fin.indice i ON i.codigo_indice = t.codigo_indice"
        " WHERE t.sequencial_titulo_receber = :CHAVE"));
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(chave);
    q.ParamByName(QStringLiteral("HOJE"))->SetAsDateTime(data);
    q.Open();
    if (q.IsEmpty())
        return {};
    if (arquivo)
        *arquivo = q.FieldByName(QStringLiteral("ARQUIVO"))->AsString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setResolution(72);
        pdf.setTitle(QStringLiteral("Título a Receber Manual"));
        QPainter p(&pdf);
        int y = 40;
        auto linha = [&](const QString &rotulo, const QString &valor) {
            p.drawText(40, y, rotulo);
            p.drawText(200, y, valor);
            y += 16;
        };
        if (auto logo = LogotipoEmpresa())
            p.drawImage(QRect(40, 10, 80, 24), *logo);
        QFont f = p.font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(200, y, QStringLiteral("Título a Receber Manual"));
        f.setBold(false);
        p.setFont(f);
        y += 24;
        linha(QStringLiteral("Usuário: ") + UsuarioAtual(), {});
        auto campo = [&q](const char *c) { return q.FieldByName(QString::fromLatin1(c)); };
        auto dataTxt = [&](const char *c) {
            return campo(c)->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), campo(c)->AsDateTime());
        };
        auto valor = [&](const char *c) { return FormatFloat(QStringLiteral("#,0.00;-#,0.00"), campo(c)->AsFloat()); };
        linha(QStringLiteral("Local"), campo("LOCAL")->AsString());
        linha(QStringLiteral("Chave"), campo("CHAVE")->AsString());
        linha(QStringLiteral("Número"), campo("NUMERO_TITULO")->AsString());
        linha(QStringLiteral("Empresa"), campo("EMPRESA")->AsString());
        linha(QStringLiteral("Espécie"), campo("ESPECIE")->AsString());
        linha(QStringLiteral("Cliente"), campo("CLIENTE")->AsString());
        linha(QStringLiteral("Emitente"), campo("EMITENTE")->AsString());
        linha(QStringLiteral("Agente"), campo("AGENTE")->AsString());
        linha(QStringLiteral("Conta Contábil"), campo("CONTA_CONTABIL")->AsString());
        linha(QStringLiteral("Banco"), campo("BANCO")->AsString());
        linha(QStringLiteral("Movimento"), dataTxt("DATA_EMISSAO"));
        linha(QStringLiteral("Vencimento Original"), dataTxt("DATA_VENCIMENTO_ORIGINAL"));
        linha(QStringLiteral("Vencimento"), dataTxt("DATA_VENCIMENTO"));
        linha(QStringLiteral("Moeda"), campo("MOEDA")->AsString());
        linha(QStringLiteral("Valor"), valor("VALOR"));
        linha(QStringLiteral("Multa"), valor("MULTA"));
        linha(QStringLiteral("Mora Diária"), valor("MORA_DIARIA"));
        linha(QStringLiteral("Desconto"), valor("DESCONTO") + QStringLiteral(" %        Até ") + dataTxt("DATA_DESCONTO"));
        linha(QStringLiteral("Abatimento"), valor("ABATIMENTO"));
        linha(QStringLiteral("Valor Atualizado"), valor("VALOR_ATUALIZADO"));
        linha(QStringLiteral("Conta Corrente"), campo("CONTA_CORRENTE")->AsString());
        linha(QStringLiteral("Criação"), campo("CRIACAO")->AsString());
        linha(QStringLiteral("Observação"), campo("OBSERVACAO")->AsString());
        y = 760;
        p.drawText(40, y, QStringLiteral("BRUMALIS Software"));
        p.drawText(250, y, QStringLiteral("Emissão: ") + FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), DataHoraServidor()));
        p.drawText(480, y, QStringLiteral("Página: 1"));
    }
    return bytes;
}

}  // namespace receivables

void RelatorioTituloReceber(qint64 chave, TDateTime data, int geraArquivo)
{
    QString nome;
    const QByteArray pdf = receivables::PdfTituloReceber(chave, data, &nome);
    if (pdf.isEmpty()) {
        if (geraArquivo == 0)
            MessageDlg(QStringLiteral("Não Existe dados para ser impresso."), mtInformation, {mbOK});
        return;
    }
    const QString caminho = QDir(DiretorioTemporario()).filePath(nome + QStringLiteral(".PDF"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(caminho));
    f.close();
    if (geraArquivo != 1) {
        AbreArquivo(caminho);
        return;
    }
    TQuery u;
    u.SQL.SetText(QStringLiteral("UPDATE erp_fin.titulo_receber_anexo SET nome_relatorio = :N, relatorio_aprovacao = :R"
                                 " WHERE sequencial_titulo_receber = :T"));
    u.ParamByName(QStringLiteral("N"))->SetAsString(nome + QStringLiteral(".PDF"));
    u.ParamByName(QStringLiteral("R"))->SetAsBytes(pdf);
    u.ParamByName(QStringLiteral("T"))->SetAsLargeInt(chave);
    u.ExecSQL();
    if (u.RowsAffected() == 0) {
        TQuery i;
        i.SQL.SetText(QStringLiteral("INSERT INTO erp_fin.titulo_receber_anexo (id_titulo_receber_anexo,"
                                     " sequencial_titulo_receber, nome_relatorio, relatorio_aprovacao)"
                                     " VALUES (nextval('erp_fin.sq_titulo_receber_anexo'), :T, :N, :R)"));
        i.ParamByName(QStringLiteral("T"))->SetAsLargeInt(chave);
        i.ParamByName(QStringLiteral("N"))->SetAsString(nome + QStringLiteral(".PDF"));
        i.ParamByName(QStringLiteral("R"))->SetAsBytes(pdf);
        i.ExecSQL();
    }
    QFile::remove(caminho);
}
